// The shared script of edits (tests/data/edit_script.json, which the core test
// runs through the edit layer) made on the page as a user makes it: clicks and
// drags on the sketch, typing into the forms. It must end with the same model
// (read back from the page's Girdo.gdo) and meet the same refusals: with the
// same words under the form, or, where the page does not offer the choice at
// all, with its control disabled.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { catchDownloads, launch, nodeX, onSketch, openPage, root, startServer } from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const script = JSON.parse(fs.readFileSync(path.join(root, 'tests/data/edit_script.json'), 'utf8'));

const OPTIONS = { deflection: 0, rotation: 1, 'fixed-end': 2, spring: 3 };
// Refusals the page prevents by disabling the control that would ask for them.
const DISABLED_OPTION = new Set(['fixed-end-inside', 'support-under-shear', 'support-under-moment',
  'hinge-and-rotation']);
const HELD = { 'deflection-held': 'shear', 'rotation-held': 'moment', hinged: 'moment' };
// The heights of the sketch's bands, in twips: forces, load, supports, rigidity.
const BAND = { forces: 150, load: 330, support: 500, rigidity: 850 };

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text !== '') await page.type(selector, text);
}

const disabled = (page, selector) => page.$eval(selector, (e) => e.disabled);
const errorOf = (page, form) => page.$eval(`#form-${form} .form-error`, (p) => p.textContent);

async function apply(page, edit, what) {
  const refused = edit.refused;
  if (edit.do === 'support' || edit.do === 'reset') {
    await onSketch(page, { x: nodeX(edit.node), y: BAND.support });
    assert.equal(await page.$eval('#form-support input[name=node]', (i) => i.value), String(edit.node), what);
    if (edit.do === 'reset') {
      await page.click('#form-support button[name=reset]');
      return 'support';
    }
    const radio = (o) => `#form-support input[name=option][value="${OPTIONS[o]}"]`;
    if (DISABLED_OPTION.has(refused)) {
      assert.equal(await disabled(page, radio(edit.option)), true, what);
      return null;
    }
    if (refused === 'hinge-at-end') {
      assert.equal(await disabled(page, '#form-support input[name=hinge]'), true, what);
      return null;
    }
    if (edit.option) await page.click(radio(edit.option));
    if ('hinge' in edit &&
        await page.$eval('#form-support input[name=hinge]', (c) => c.checked) !== edit.hinge) {
      await page.click('#form-support input[name=hinge]');
    }
    if ('spring' in edit) await typeInto(page, '#form-support input[name=spring]', edit.spring);
    await page.click('#form-support button[type=submit]');
    return 'support';
  }
  if (edit.do === 'forces') {
    await onSketch(page, { x: nodeX(edit.node), y: BAND.forces });
    assert.equal(await page.$eval('#form-forces input[name=node]', (i) => i.value), String(edit.node), what);
    if (HELD[refused]) {
      assert.equal(await disabled(page, `#form-forces input[name=${HELD[refused]}]`), true, what);
      return null;
    }
    for (const box of ['shear', 'moment']) {
      if (box in edit) await typeInto(page, `#form-forces input[name=${box}]`, edit[box]);
    }
    await page.click('#form-forces button[type=submit]');
    return 'forces';
  }
  // A run: dragged over on its band, the value typed and Enter.
  const tool = edit.array === 'load' ? 'distrib' : 'rigidity';
  await onSketch(page, { x: nodeX(edit.from), y: BAND[edit.array] }, { x: nodeX(edit.to), y: BAND[edit.array] });
  assert.deepEqual(await page.$eval(`#form-${tool}`, (f) => [f.elements.from.value, f.elements.to.value]),
    [String(edit.from), String(edit.to)], what);
  await typeInto(page, `#form-${tool} input[name=value]`, edit.value);
  await page.keyboard.press('Enter');
  return tool;
}

// The model of a setup file: 32 groups of four lines (codes, rigidity, load,
// forces of the element's first node), node 33's codes and forces, 33 hinges,
// 33 springs.
function readSetup(text) {
  const lines = text.split('\r\n').map((l) => l.trim().split(/[ ,\t]+/).map(Number));
  const model = { codes: [], rigidity: [], load: [], forces: [], hinges: [], springs: [] };
  for (let e = 0; e < 32; e++) {
    model.codes.push(lines[4 * e]);
    model.rigidity.push(lines[4 * e + 1][0]);
    model.load.push(lines[4 * e + 2][0]);
    model.forces.push(lines[4 * e + 3]);
  }
  model.codes.push(lines[128]);
  model.forces.push(lines[129]);
  for (let n = 0; n < 33; n++) model.hinges.push(lines[130 + n][0]);
  for (let n = 0; n < 33; n++) model.springs.push(lines[163 + n][0]);
  return model;
}

// The same from the script's description of the model.
function expectedModel(d) {
  const model = {
    codes: Array.from({ length: 33 }, () => [0, 0]),
    rigidity: Array(32).fill(1),
    load: Array(32).fill(0),
    forces: Array.from({ length: 33 }, () => [0, 0]),
    hinges: Array(33).fill(0),
    springs: Array(33).fill(0),
  };
  for (const [n, held] of Object.entries(d.held)) {
    model.codes[n - 1] = [held.includes('w') ? 1 : 0, held.includes('r') ? 1 : 0];
  }
  for (const n of d.hinges) model.hinges[n - 1] = 1;
  for (const [n, k] of Object.entries(d.springs)) model.springs[n - 1] = k;
  for (const [n, f] of Object.entries(d.forces)) model.forces[n - 1] = f;
  for (const [from, to, v] of d.rigidity) for (let e = from; e < to; e++) model.rigidity[e - 1] = v;
  for (const [from, to, v] of d.load) for (let e = from; e < to; e++) model.load[e - 1] = v;
  return model;
}

test('the shared script of edits through the sketch and the forms', async () => {
  const browser = await launch({ language: 'en-US' });
  try {
    const page = await openPage(browser, server);
    const download = await catchDownloads(browser, page);
    let step = 0;
    for (const edit of script.edits) {
      step += 1;
      const what = `step ${step}: ${JSON.stringify(edit)}`;
      const form = await apply(page, edit, what);
      if (form === null) continue;  // the page does not offer the choice
      assert.equal(await errorOf(page, form), edit.refused ? edit.message : '', what);
    }
    const model = readSetup((await download('Girdo.gdo')).toString('latin1'));
    assert.deepEqual(model, expectedModel(script.model));
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
