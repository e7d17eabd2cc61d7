// A model built by clicks on the sketch and the small forms, analysed with
// Enter, checked against the beam formulas, then taken apart with undo and put
// together again with redo.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  catchDownloads, launch, messageLine, nodeX, onSketch, openPage, resultsTable, root, startServer,
  waitForRuns,
} from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const sketchSvg = (page) => page.$eval('#sketch', (s) => s.innerHTML);
const markerColour = (page, n) =>
  page.$eval(`#sketch circle[data-node="${n}"]`, (c) => c.getAttribute('fill'));
const visibleTool = (page) => page.$eval('form.tool:not([hidden])', (f) => f.dataset.tool);

async function chooseSupport(page, option) {
  await page.click(`#form-support input[name=option][value="${option}"]`);
  await page.click('#form-support button[type=submit]');
}

test('a simply supported beam by clicks, Enter analyses, undo and redo', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    const download = await catchDownloads(browser, page);
    assert.equal(await page.$eval('#undo', (b) => b.disabled), true);

    // The beam line at node 1: the support form for node 1, its marker red.
    await onSketch(page, { x: nodeX(1), y: 500 });
    assert.equal(await visibleTool(page), 'support');
    assert.equal(await page.$eval('#form-support input[name=node]', (i) => i.value), '1');
    assert.equal(await markerColour(page, 1), '#FF0000');
    await chooseSupport(page, 0);
    assert.match(await sketchSvg(page), /M240 540 L160 620/, 'the support triangle at node 1');

    await onSketch(page, { x: nodeX(33) + 30, y: 520 });
    assert.equal(await page.$eval('#form-support input[name=node]', (i) => i.value), '33');
    await chooseSupport(page, 0);

    // A drag along the load strip chooses the run; the value and Enter set it.
    await onSketch(page, { x: nodeX(1), y: 330 }, { x: nodeX(33), y: 330 });
    assert.equal(await visibleTool(page), 'distrib');
    assert.deepEqual(await page.$eval('#form-distrib', (f) => [f.elements.from.value, f.elements.to.value]), ['1', '33']);
    assert.equal(await markerColour(page, 1), '#FF0000');
    assert.equal(await markerColour(page, 33), '#0000FF');
    await page.click('#form-distrib input[name=value]', { clickCount: 3 });
    await page.type('#form-distrib input[name=value]', '1');
    await page.keyboard.press('Enter');
    assert.equal((await sketchSvg(page)).match(/fill="#FF00FF"/g)?.length, 32, 'a load bar on every element');
    assert.equal(await page.evaluate(() => document.body.dataset.runs), undefined, 'Enter in a form sets, not analyses');

    // Enter outside the forms analyses.
    await page.click('#model-title');
    await page.keyboard.press('Enter');
    await waitForRuns(page, 1);
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'solved');
    const first = await resultsTable(page);
    // Element 16 ends at midspan: w = 5 q L^4 / 384 EI and M = q L^2 / 8 with L = 32.
    const [element, node, w, , , M] = first[31];
    assert.deepEqual([element, node], ['16', '17']);
    assert.ok(Math.abs(Number(w) - (5 * 32 ** 4) / 384) < 0.01, `w at midspan ${w}`);
    assert.ok(Math.abs(Number(M) - 128) < 1e-4, `M at midspan ${M}`);
    // The same model as the example, written by the same writer.
    const gdo = await download('Girdo.gdo');
    assert.ok(gdo.equals(fs.readFileSync(path.join(root, 'examples/simply_supported.gdo'))));
    assert.equal(await page.$eval('[data-download="Girdo.dat"]', (b) => b.disabled), false);

    // Undo takes the load away: the results are of the model before, greyed,
    // said so, and their files are not offered.
    await page.click('#undo');
    assert.equal((await sketchSvg(page)).includes('#FF00FF'), false);
    assert.equal(await page.$eval('#output', (o) => o.classList.contains('stale')), true);
    assert.match(await messageLine(page), /^The results shown are of the model before its last change/);
    assert.equal(await page.$eval('[data-download="Girdo.dat"]', (b) => b.disabled), true);
    // A switch of language analyses only a model that is in view: these
    // results stay out of date, and the message says so in Japanese.
    await page.click('#language');
    assert.equal(await page.evaluate(() => document.body.dataset.runs), '1');
    assert.match(await messageLine(page), /^表示中の結果は変更前のモデルのものです/);
    assert.equal(await page.$eval('#output', (o) => o.classList.contains('stale')), true);
    await page.click('#language');

    // Two more undos with the keyboard: no support left, and the analysis says so.
    await page.click('#model-title');
    for (let i = 0; i < 2; i++) {
      await page.keyboard.down('Control');
      await page.keyboard.press('z');
      await page.keyboard.up('Control');
    }
    assert.equal(await page.$eval('#undo', (b) => b.disabled), true);
    assert.equal((await sketchSvg(page)).includes('M240 540 L160 620'), false);
    await page.click('#analyse');
    await waitForRuns(page, 2);
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'no-support');
    assert.equal(await messageLine(page),
      'The beam needs a support: hold a deflection or a rotation, or add a spring.');

    // Redo everything and analyse: the same results again, in colour.
    for (let i = 0; i < 3; i++) await page.click('#redo');
    assert.equal(await page.$eval('#redo', (b) => b.disabled), true);
    await page.click('#analyse');
    await waitForRuns(page, 3);
    assert.deepEqual(await resultsTable(page), first);
    assert.equal(await page.$eval('#output', (o) => o.classList.contains('stale')), false);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('the forms keep the rules of the desktop windows and refuse bad input', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/two_span.gdo');
    const errorOf = (tool) => page.$eval(`#form-${tool} .form-error`, (p) => p.textContent);
    const disabled = (selector) => page.$eval(selector, (i) => i.disabled);

    // Inside the beam: no fixed end, a hinge; at an end: no hinge. Node 9
    // carries a force, so its deflection cannot be held there.
    await onSketch(page, { x: nodeX(17), y: 500 });
    assert.equal(await disabled('#form-support input[name=option][value="2"]'), true);
    assert.equal(await disabled('#form-support input[name=hinge]'), false);
    await onSketch(page, { x: nodeX(1), y: 500 });
    assert.equal(await disabled('#form-support input[name=option][value="2"]'), false);
    assert.equal(await disabled('#form-support input[name=hinge]'), true);
    await onSketch(page, { x: nodeX(9), y: 500 });
    assert.equal(await disabled('#form-support input[name=option][value="0"]'), true);

    // The force form at node 17: the shear is held there.
    await onSketch(page, { x: nodeX(17), y: 150 });
    assert.equal(await visibleTool(page), 'forces');
    assert.equal(await disabled('#form-forces input[name=shear]'), true);
    assert.equal(await disabled('#form-forces input[name=moment]'), false);
    await page.click('#form-forces input[name=moment]', { clickCount: 3 });
    await page.type('#form-forces input[name=moment]', 'twelve');
    await page.keyboard.press('Enter');
    assert.equal(await errorOf('forces'), 'twelve is not a number.');
    assert.equal(await page.$eval('#undo', (b) => b.disabled), false, 'the load of the file can be undone');
    await page.click('#form-forces input[name=moment]', { clickCount: 3 });
    await page.type('#form-forces input[name=moment]', '-5');
    await page.keyboard.press('Enter');
    assert.equal(await errorOf('forces'), '');
    assert.match(await page.$eval('#sketch', (s) => s.innerHTML), /<circle cx="3440" cy="150" r="80"/);

    // A rigidity must be above 0; a click on the rigidity strip chooses the
    // run from the node halfway to the end, as on the desktop.
    await onSketch(page, { x: nodeX(5), y: 850 });
    assert.equal(await visibleTool(page), 'rigidity');
    assert.deepEqual(await page.$eval('#form-rigidity', (f) => [f.elements.from.value, f.elements.to.value]), ['5', '19']);
    await page.click('#form-rigidity input[name=value]', { clickCount: 3 });
    await page.type('#form-rigidity input[name=value]', '0');
    await page.keyboard.press('Enter');
    assert.equal(await errorOf('rigidity'), '0 is not allowed: the rigidity ratio EI/EIo must be above 0.');
    await page.click('#form-rigidity input[name=value]', { clickCount: 3 });
    await page.type('#form-rigidity input[name=value]', '3');
    await page.keyboard.press('Enter');
    assert.equal(await errorOf('rigidity'), '');
    // A shift-click moves the end of the run.
    await onSketch(page, { x: nodeX(25), y: 850 }, undefined, { shift: true });
    assert.deepEqual(await page.$eval('#form-rigidity', (f) => [f.elements.from.value, f.elements.to.value]), ['5', '25']);
    assert.equal(await page.$eval('#form-rigidity input[name=value]', (i) => i.value), '3');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
