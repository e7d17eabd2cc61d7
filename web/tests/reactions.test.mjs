// The panel of support reactions and peak values: the two-span example's
// reactions against the three-moment equation, the panel in the page's
// language, and hidden where a run gives no results.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openPage, setupText, startServer, waitForRuns } from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const panelRows = (page, table) =>
  page.$$eval(`#${table} tbody tr`, (rows) => rows.map((r) => Array.from(r.cells, (c) => c.textContent)));

// Spans of 16 with EI 1 and 2, q = 1 throughout, a force of 10 in the middle
// of the first span: 2 M_B (L1/I1 + L2/I2) = -(q L1³/4 + P a (L1² - a²)/L1)/I1
// - (q L2³/4)/I2 gives the support moment, and statics the reactions.
function threeMomentReactions() {
  const L = 16, P = 10, a = 8, q = 1;
  const mb = -((q * L ** 3 / 4 + P * a * (L * L - a * a) / L) / 1 + (q * L ** 3 / 4) / 2) /
    (2 * (L / 1 + L / 2));
  const ra = (q * L * L / 2 + P * a + mb) / L;
  const rc = (q * L * L / 2 + mb) / L;
  return { mb, reactions: [[1, ra], [17, 2 * q * L + P - ra - rc], [33, rc]] };
}

test('two-span example: the reactions of the three-moment equation, and the peaks', async () => {
  const browser = await launch({ language: 'en-US' });
  try {
    const page = await openPage(browser, server, '?setup=examples/two_span.gdo');
    assert.equal(await page.$eval('#reactions-peaks', (s) => s.hidden), false);
    const { mb, reactions } = threeMomentReactions();
    const rows = await panelRows(page, 'reactions');
    assert.equal(rows.length, 3);
    rows.forEach(([node, force, moment], i) => {
      assert.equal(Number(node), reactions[i][0]);
      assert.ok(Math.abs(Number(force) - reactions[i][1]) < 1e-9, `node ${node}: ${force}`);
      assert.equal(Number(moment), 0);
    });
    const peaks = await panelRows(page, 'peaks');
    assert.equal(peaks.length, 6);
    const smallestMoment = peaks.find(([quantity]) => quantity === 'M L/EIo, smallest');
    assert.ok(smallestMoment, JSON.stringify(peaks));
    assert.equal(Number(smallestMoment[1]), mb);
    assert.equal(Number(smallestMoment[2]), 16);
    assert.equal(await page.$eval('#rp-title', (h) => h.textContent),
      'Support reactions (upward, clockwise positive) and peak values');

    await page.click('#language');
    await waitForRuns(page, 2);
    assert.ok((await panelRows(page, 'peaks')).some(([quantity]) => quantity === 'M L/EIo，最小'));
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a mechanism shows no reactions', async () => {
  server.fixtures.set('mechanism.gdo', setupText({ held: { 1: 'w', 33: 'w' }, hinges: [17], load: () => 1 }));
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=fixtures/mechanism.gdo');
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'mechanism');
    assert.equal(await page.$eval('#reactions-peaks', (s) => s.hidden), true);
  } finally {
    await browser.close();
  }
});
