// Results that fail the check of the equations (a beam whose rigidities span
// so wide a ratio that the solution misses equilibrium): the page says so in
// the words of girdo analyse, in both languages, greys and marks the results,
// and a screen reader hears it; results that pass show none of it, also
// right after results that failed. axe-core finds nothing to fault.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  axeViolations, launch, messageLine, nativeRefusal, openPage, setupText, startServer, waitForRuns,
} from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

// A simply supported beam under q = 1 with element 16 at EI/EIo = r. It is
// statically determinate: whatever r, each support carries half of the 32
// of load.
const softElement = (r) => setupText({
  held: { 1: 'w', 33: 'w' }, rigidity: (e) => (e === 16 ? r : 1), load: () => 1,
});

// What the page shows of the check: the message line and its look, the
// results' marks as the eye and a screen reader meet them, and the reaction
// forces in the panel.
const shown = (page) => page.evaluate(() => {
  const line = document.querySelector('#message');
  const output = document.querySelector('#output');
  return {
    unreliable: output.classList.contains('unreliable'),
    line: line.hidden ? null : { kind: line.dataset.kind, role: line.getAttribute('role'),
      live: line.getAttribute('aria-live') },
    marks: Array.from(output.querySelectorAll('.unreliable-mark'))
      .filter((m) => m.getClientRects().length > 0).map((m) => m.textContent),
    heading: document.querySelector('#results-title').innerText.replace(/\s+/g, ' ').trim(),
    figures: Array.from(document.querySelectorAll('#output .diagram svg'),
      (s) => s.getAttribute('aria-label')),
    greyed: Array.from(document.querySelectorAll('#output .diagram'),
      (d) => getComputedStyle(d).filter),
    reactions: Array.from(document.querySelectorAll('#reactions tbody tr'),
      (r) => Number(r.cells[1].textContent)),
    downloadable: !document.querySelector('[data-download="Girdo.dat"]').disabled,
  };
});

test('results that miss equilibrium are greyed and marked, with the warning of girdo analyse', async () => {
  const text = softElement(1e-12);
  server.fixtures.set('soft.gdo', text);
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=fixtures/soft.gdo');
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'solved');
    for (const [lang, mark] of [['en', 'not reliable'], ['ja', '信頼できません']]) {
      if (lang === 'ja') {
        await page.click('#language');
        await waitForRuns(page, 2);
      }
      const native = nativeRefusal(text, { lang });
      assert.equal(native.status, 4, native.message);
      assert.equal(await messageLine(page), native.message, lang);
      const s = await shown(page);
      // What the warning is about: reactions that do not carry the 32 of load.
      const carried = s.reactions.reduce((a, b) => a + b, 0);
      assert.ok(Math.abs(carried - 32) > 0.01 * 32, `reactions ${s.reactions}`);
      assert.equal(s.unreliable, true);
      // A warning in a live region: a screen reader hears it when it comes.
      assert.deepEqual(s.line, { kind: 'warning', role: 'status', live: 'polite' });
      assert.deepEqual(s.marks, [mark, mark, mark, mark], 'beside the heading and each diagram');
      assert.ok(s.heading.endsWith(mark), s.heading);
      for (const label of s.figures) assert.ok(label.includes(mark), label);
      for (const filter of s.greyed) assert.match(filter, /grayscale\(1\)/);
      // The files of the run, written as for any run.
      assert.equal(s.downloadable, true);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('results that pass the check show no warning and no mark, also after results that failed', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-reliable-'));
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    let runs = 0;
    // Each opened with Open… over the one before: 1e-4 keeps all but a few
    // of a double's digits, 1e-12 loses them.
    for (const [r, reliable] of [[1e-12, false], [1e-4, true], [1e-12, false], [1, true]]) {
      const file = path.join(dir, `soft-${r}.gdo`);
      fs.writeFileSync(file, softElement(r));
      assert.equal(nativeRefusal(softElement(r)).status, reliable ? 0 : 4, `native, r = ${r}`);
      await (await page.$('#file')).uploadFile(file);
      runs += 1;
      await waitForRuns(page, runs);
      const s = await shown(page);
      assert.equal(s.unreliable, !reliable, `r = ${r}`);
      if (!reliable) continue;
      assert.equal(s.reactions.length, 2);
      for (const force of s.reactions) assert.ok(Math.abs(force - 16) < 1e-6, `r = ${r}: ${force}`);
      assert.equal(s.line, null, `r = ${r}: nothing to say`);
      assert.deepEqual(s.marks, []);
      assert.equal(s.heading, 'Results');
      for (const filter of s.greyed) assert.equal(filter, 'none');
      for (const label of s.figures) assert.ok(!label.includes('not reliable'), label);
    }
    // The examples too, each opened over the one before.
    for (const example of ['simply_supported', 'cantilever', 'two_span', 'propped_hinge_spring']) {
      await page.select('#examples', `examples/${example}.gdo`);
      runs += 1;
      await waitForRuns(page, runs);
      const s = await shown(page);
      assert.deepEqual([s.unreliable, s.line, s.marks], [false, null, []], example);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('axe-core finds no violation on results that are not reliable, in both languages', async () => {
  server.fixtures.set('soft.gdo', softElement(1e-12));
  const browser = await launch();
  try {
    const page = await browser.newPage();
    // The page's policy lets no script in but its own: axe comes in from the test.
    await page.setBypassCSP(true);
    const check = async (what) => assert.deepEqual(await axeViolations(page), [], what);
    await page.goto(server.url + '?setup=fixtures/soft.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.equal(await page.$eval('#output', (o) => o.classList.contains('unreliable')), true);
    await check('not reliable');
    await page.click('#language');
    await waitForRuns(page, 2);
    await check('not reliable, in Japanese');
  } finally {
    await browser.close();
  }
});
