// Every example opened through ?setup=, in both languages: the results table
// cell by cell, and the downloaded files byte for byte, against the native
// `girdo analyse` of the same file; the language switch and the moment sign
// analyse again; the CSV against the formulas of the simply supported beam.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  analyseNatively, catchDownloads, datRows, examples, launch, openPage, resultsTable, root,
  startServer, waitForRuns,
} from './support.mjs';

const FILES = ['Girdo.dat', 'Girdo.gdo', 'Girdo-r.tex', 'Girdo-d.tex', 'Girdo-s.tex', 'Girdo-m.tex'];

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

function assertTableEqualsDat(table, dat, what) {
  const expected = datRows(dat);
  assert.equal(expected.length, 64, `${what}: Girdo.dat has 64 result rows`);
  assert.equal(table.length, expected.length, `${what}: rows of #results`);
  for (let r = 0; r < expected.length; r++) {
    assert.equal(table[r].length, 6, `${what}: row ${r + 1} has six cells`);
    for (let c = 0; c < 6; c++) {
      assert.equal(table[r][c], expected[r][c], `${what}: row ${r + 1}, column ${c + 1}`);
    }
  }
}

async function assertFilesEqual(download, native, names, what) {
  for (const name of names) {
    const bytes = await download(name);
    const expected = fs.readFileSync(path.join(native, name));
    assert.ok(bytes.equals(expected), `${what}: ${name} differs from girdo analyse's`);
  }
}

for (const [language, lang] of [['en-US', 'en'], ['ja', 'ja']]) {
  test(`every example in the browser's language ${language}: table and files as girdo analyse --lang ${lang}`, async () => {
    const browser = await launch({ language });
    try {
      for (const example of examples) {
        const what = `${example} (${lang})`;
        const native = analyseNatively(path.join(root, 'examples', example), { lang });
        const page = await openPage(browser, server, `?setup=examples/${example}`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
        assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'solved', what);
        assertTableEqualsDat(await resultsTable(page), fs.readFileSync(path.join(native, 'Girdo.dat')), what);
        const download = await catchDownloads(browser, page);
        await assertFilesEqual(download, native, FILES, what);
        // Nothing but the page's own files was asked for.
        assert.deepEqual(page.requests.filter((u) => !u.startsWith(server.url) && !u.startsWith('blob:')), []);
        assert.deepEqual(page.errors, [], what);
        await page.close();
        fs.rmSync(native, { recursive: true, force: true });
      }
    } finally {
      await browser.close();
    }
  });
}

test('the language switch and the moment sign analyse again, and the files follow', async () => {
  const browser = await launch({ language: 'en-US' });
  try {
    const setup = path.join(root, 'examples', 'propped_hinge_spring.gdo');
    const page = await openPage(browser, server, '?setup=examples/propped_hinge_spring.gdo');
    const download = await catchDownloads(browser, page);
    assert.equal(await page.$eval('#language', (b) => b.textContent), '日本語');

    await page.click('#language');
    await waitForRuns(page, 2);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.$eval('#form-support h3', (h) => h.textContent), '変位境界条件の設定');
    const ja = analyseNatively(setup, { lang: 'ja' });
    assertTableEqualsDat(await resultsTable(page), fs.readFileSync(path.join(ja, 'Girdo.dat')), 'ja');
    await assertFilesEqual(download, ja, ['Girdo.dat', 'Girdo-d.tex'], 'after the switch to Japanese');

    await page.click('#moment-sign');
    await waitForRuns(page, 3);
    const turned = analyseNatively(setup, { lang: 'ja', momentSign: -1 });
    await assertFilesEqual(download, turned, ['Girdo-m.tex', 'Girdo.dat'], 'moment sign -1');

    // The choice of language stays for the next visit.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('the CSV and the SVG of the simply supported beam', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/simply_supported.gdo');
    const download = await catchDownloads(browser, page);
    const lines = (await download('girdo-results.csv')).toString('utf8').split('\r\n');
    assert.equal(lines[0], 'element,node,x/L,w/L,theta,S L^2/EIo,M L/EIo,tau_max/tau_Y,sigma_max/sigma_Y');
    assert.equal(lines.length, 66);  // header, 64 rows, the empty text after the last CR LF
    assert.equal(lines[65], '');
    // Span L = 32, q = 1, EI = 1: the nodal values of the element model are
    // exact, so the doubles agree with the formulas to far below single precision.
    const L = 32;
    const close = (a, b, what) => assert.ok(Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b)), `${what}: ${a} vs ${b}`);
    for (const line of lines.slice(1, 65)) {
      const [element, node, x, w, theta, S, M, tau, sigma] = line.split(',').map(Number);
      assert.ok([element, node, tau, sigma].every(Number.isFinite), line);
      assert.equal(x, node - 1);
      close(w, (x * (L ** 3 - 2 * L * x ** 2 + x ** 3)) / 24, `w at node ${node}`);
      close(theta, -(L ** 3 - 6 * L * x ** 2 + 4 * x ** 3) / 24, `theta at node ${node}`);
      close(S, L / 2 - x, `S at node ${node}`);
      close(M, (x * (L - x)) / 2, `M at node ${node}`);
      assert.match(line, /^[-0-9.e+,]+$/, 'dot decimal point, no blanks');
    }

    const svg = (await download('girdo-diagrams.svg')).toString('utf8');
    const parsed = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      return { error: doc.querySelector('parsererror') !== null, groups: doc.querySelectorAll('svg > g').length };
    }, svg);
    assert.deepEqual(parsed, { error: false, groups: 3 });
    // The same drawing as on the page.
    const shown = await page.$$eval('#output .surface svg', (s) => s.map((e) => e.innerHTML.length));
    assert.equal(shown.length, 3);
    assert.ok(shown.every((n) => n > 500), 'every area holds a drawing');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
