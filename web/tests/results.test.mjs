// The page's results as an engineer reads them: the diagrams are the labelled
// bands of the results page (the same labels on the page, in its download and
// in the desktop's PDF, and the values those of beam theory); the read-out
// under the pointer and the finger; the page on a 390 px phone (every control
// a finger tall, the sketch's nodes a finger apart, only the strips and the
// table scroll sideways); axe-core finds nothing to fault; a print gives the
// results page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  axeViolations, catchDownloads, examples, girdoBin, launch, openPage, root, site, startServer, waitForRuns,
} from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

// The beam on the results page and its bands: node 1 at 1700 twips, node 33
// at 15400, of a band 16838 twips wide.
const PAGE_WIDTH = 16838;
const pageX = (x) => 1700 + ((15400 - 1700) * x) / 32;

// The texts of an SVG document, in drawing order.
const svgTexts = (page, svg) => page.evaluate((text) => {
  const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
  return Array.from(doc.querySelectorAll('text'), (t) => t.textContent);
}, svg);

const shownTexts = (page) => page.$$eval('#output .diagram svg',
  (svgs) => svgs.map((s) => Array.from(s.querySelectorAll('text'), (t) => t.textContent)));

// The text of the desktop's results page of a setup file (girdo analyse --pdf),
// its blanks made single.
function nativePageText(setup, lang) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-page-'));
  try {
    execFileSync(girdoBin, ['analyse', setup, '--out', dir, '--lang', lang, '--pdf',
      path.join(dir, 'page.pdf')], { stdio: 'pipe', env: { ...process.env, SOURCE_DATE_EPOCH: '0' } });
    return execFileSync('pdftotext', ['-raw', path.join(dir, 'page.pdf'), '-']).toString('utf8')
      .replace(/\s+/g, ' ');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the diagrams carry the labels of the results page, on the page as in its download and the PDF', async () => {
  const browser = await launch();
  try {
    for (const example of examples) {
      for (const lang of ['en', 'ja']) {
        const page = await openPage(browser, server, `?setup=examples/${example}`);
        if (lang === 'ja') {
          await page.click('#language');
          await waitForRuns(page, 2);
        }
        const download = await catchDownloads(browser, page);
        const shown = await shownTexts(page);
        assert.equal(shown.length, 3);
        for (const [i, texts] of shown.entries()) {
          // Each band has its title and at least one value.
          assert.ok(texts.length >= 2, `${example} ${lang}: band ${i} labelled (${texts.join(' | ')})`);
        }
        const downloaded = await svgTexts(page, (await download('girdo-diagrams.svg')).toString('utf8'));
        assert.deepEqual(downloaded, shown.flat(), `${example} ${lang}: the download as the page`);
        const pdf = nativePageText(path.join(root, 'examples', example), lang);
        for (const text of shown.flat()) {
          assert.ok(pdf.includes(text.replace(/\s+/g, ' ')), `${example} ${lang}: "${text}" on the desktop's page`);
        }
        assert.deepEqual(page.errors, []);
        await page.evaluate(() => localStorage.clear());
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
});

test('the simply supported beam is labelled with the values of beam theory', async () => {
  // Span L = 32, q = 1, EI = 1: reactions qL/2 = 16, the moment at midspan
  // qL²/8 = 128, the deflection there 5qL⁴/384EI = 13653.3.
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/simply_supported.gdo');
    const [deflection, shear, moment] = await shownTexts(page);
    assert.ok(deflection.includes('13653'), deflection.join(' | '));
    assert.ok(shear.includes('16') && shear.includes('-16'), shear.join(' | '));
    assert.ok(moment.includes('128'), moment.join(' | '));
  } finally {
    await browser.close();
  }
});

// The client point over place x (element lengths) of diagram `area`.
async function overPlace(page, area, x) {
  await page.$eval(`#area-${area}`, (a) => a.scrollIntoView({ block: 'center' }));
  const box = await (await page.$(`#area-${area} svg`)).boundingBox();
  return { x: box.x + (pageX(x) / PAGE_WIDTH) * box.width, y: box.y + box.height / 2 };
}

const readout = (page, area) => page.$eval(`#readout-${area}`, (o) => o.textContent);

test('the read-out gives the place, the node or element, and the value under the pointer or finger', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/simply_supported.gdo');
    // Between nodes, the pointer: M = q x (L - x) / 2 at the x it reads.
    const p = await overPlace(page, 2, 8.5);
    await page.mouse.move(p.x, p.y);
    const text = await readout(page, 2);
    const m = text.match(/^x = ([-0-9.e+]+), element (\d+): M L\/EIo = ([-0-9.e+]+)$/);
    assert.ok(m, text);
    const [x, element, M] = [Number(m[1]), Number(m[2]), Number(m[3])];
    assert.ok(Math.abs(x - 8.5) < 0.1, text);
    assert.equal(element, Math.floor(x) + 1);
    // Both numbers are said to six digits.
    assert.ok(Math.abs(M - (x * (32 - x)) / 2) <= 1e-5 * 128, `${text}: M = x (32 - x) / 2`);
    // The cursor line stands where the value is read.
    const cursor = await page.$eval('#area-2 .cursor', (c) => ({
      hidden: c.hidden, x: c.getBoundingClientRect().left,
    }));
    assert.equal(cursor.hidden, false);
    assert.ok(Math.abs(cursor.x - p.x) <= 1, `cursor at ${cursor.x}, pointer at ${p.x}`);
    // Leaving the diagram clears it.
    await page.mouse.move(p.x, p.y - 400);
    assert.equal(await readout(page, 2), '');

    // The keyboard steps node by node: Home, two steps right (node 3,
    // M = 2 · 30 / 2 = 30), End.
    await page.focus('#area-2');
    await page.keyboard.press('Home');
    assert.match(await readout(page, 2), /^x = 0, node 1: /);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    const key = (await readout(page, 2)).match(/^x = 2, node 3: M L\/EIo = (\S+)$/);
    assert.ok(key, await readout(page, 2));
    assert.ok(Math.abs(Number(key[1]) - 30) <= 1e-9 * 128, key[1]);
    await page.keyboard.press('End');
    assert.match(await readout(page, 2), /^x = 32, node 33: /);

    // A finger near node 17 reads the node: S = 0 there (to the rounding of
    // the solve, against qL/2 = 16 at the supports).
    await page.setViewport({ width: 1100, height: 1000, hasTouch: true });
    const q = await overPlace(page, 1, 16.1);
    await page.touchscreen.tap(q.x, q.y);
    const shear = (await readout(page, 1)).match(/^x = 16, node 17: S L²\/EIo = (\S+)(?: \| (\S+))?$/);
    assert.ok(shear, await readout(page, 1));
    for (const v of shear.slice(1).filter(Boolean)) assert.ok(Math.abs(Number(v)) <= 1e-9 * 16, v);
    const r = await overPlace(page, 0, 15.9);
    await page.touchscreen.tap(r.x, r.y);
    // 5 q L⁴ / 384 EI at midspan, to the six digits said.
    const w = (await readout(page, 0)).match(/^x = 16, node 17: w\/L = ([-0-9.e+]+)$/);
    assert.ok(w, await readout(page, 0));
    assert.ok(Math.abs(Number(w[1]) - (5 * 32 ** 4) / 384) <= 0.05, w[1]);

    // A support with a point load beside it: the shear just left and just
    // right of the node of the two-span example's middle support.
    await page.goto(server.url + '?setup=examples/two_span.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    const rows = await page.$$eval('#results tbody tr', (trs) => trs.map((tr) =>
      Array.from(tr.cells, (c) => c.textContent)));
    // The node of the middle support: the one where the shear of the element
    // ending there differs from the one starting there.
    let jump = null;
    for (let i = 1; i + 1 < rows.length; i += 2) {
      if (Number(rows[i][4]) !== Number(rows[i + 1][4]) && Number(rows[i][1]) < 33) {
        jump = Number(rows[i][1]);
        break;
      }
    }
    assert.ok(jump, 'a node where the shear jumps');
    const s = await overPlace(page, 1, jump - 1);
    await page.touchscreen.tap(s.x, s.y);
    assert.match(await readout(page, 1), new RegExp(`^x = ${jump - 1}, node ${jump}: S L²/EIo = \\S+ \\| \\S+$`));
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('on a 390 px phone every control is a finger tall and only strips and the table scroll sideways', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await page.goto(server.url + '?setup=examples/two_span.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    const screens = path.join(site, 'test-screens');
    fs.mkdirSync(screens, { recursive: true });
    await page.screenshot({ path: path.join(screens, 'phone-390.png'), fullPage: true });

    for (const tab of ['support', 'distrib', 'rigidity', 'forces']) {
      await page.click(`#tab-${tab}`);
      const small = await page.evaluate(() => {
        const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
        const controls = Array.from(document.querySelectorAll('button, select, input, [role=tab], summary'))
          .filter(visible)
          // A radio button or a check box is touched through its label.
          .map((e) => (e.type === 'radio' || e.type === 'checkbox' ? e.closest('label') : e));
        return controls.map((e) => ({
          what: `${e.tagName} ${e.id || e.name || e.dataset.download || e.dataset.text || e.textContent.trim().slice(0, 20)}`,
          height: e.getBoundingClientRect().height,
        })).filter((c) => c.height < 40);
      });
      assert.deepEqual(small, [], `controls under 40 px with the ${tab} form`);
    }
    const layout = await page.evaluate(() => {
      const sketch = document.querySelector('#sketch').getBoundingClientRect();
      const wrap = document.querySelector('.table-wrap');
      const title = document.querySelector('#results-caption').getBoundingClientRect();
      return {
        pageWidth: document.documentElement.scrollWidth,
        nodeSpacing: (sketch.width * 200) / 6880,
        sketchHeight: sketch.height,
        tableScrolls: wrap.scrollWidth > wrap.clientWidth,
        titleRight: title.right,
        diagramsScroll: Array.from(document.querySelectorAll('.strip'), (s) => s.scrollWidth > s.clientWidth),
      };
    });
    assert.ok(layout.pageWidth <= 390, `the page is ${layout.pageWidth} px wide`);
    assert.ok(layout.nodeSpacing >= 40, `nodes ${layout.nodeSpacing} px apart`);
    assert.ok(layout.sketchHeight >= 200, `sketch ${layout.sketchHeight} px tall`);
    assert.equal(layout.tableScrolls, true);
    assert.ok(layout.titleRight <= 390, 'the table title whole');
    assert.deepEqual(layout.diagramsScroll, [true, true, true, true], 'the model as drawn and the three diagrams');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('axe-core finds no violation, before and after an analysis, in both languages', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    // The page's policy lets no script in but its own: axe comes in from the test.
    await page.setBypassCSP(true);
    const check = async (what) => assert.deepEqual(await axeViolations(page), [], what);
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    await check('the empty page');
    await page.goto(server.url + '?setup=examples/propped_hinge_spring.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    await check('after an analysis');
    await page.click('#tab-forces');
    await page.click('#language');
    await waitForRuns(page, 2);
    await check('in Japanese, with the forces form');
  } finally {
    await browser.close();
  }
});

test('the tabs follow the ARIA tab pattern', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    const tabs = () => page.$$eval('[role=tab]', (ts) => ts.map((t) => ({
      id: t.id, selected: t.getAttribute('aria-selected'), tabIndex: t.tabIndex,
      panel: document.getElementById(t.getAttribute('aria-controls')),
    })).map((t) => `${t.id} ${t.selected} ${t.tabIndex}`));
    const panels = await page.$$eval('[role=tab]', (ts) => ts.map((t) => {
      const p = document.getElementById(t.getAttribute('aria-controls'));
      return p && p.getAttribute('role') === 'tabpanel' && p.getAttribute('aria-labelledby') === t.id;
    }));
    assert.deepEqual(panels, [true, true, true, true]);
    assert.deepEqual(await tabs(), ['tab-support true 0', 'tab-distrib false -1',
      'tab-rigidity false -1', 'tab-forces false -1']);
    await page.focus('#tab-support');
    await page.keyboard.press('ArrowLeft');  // wraps round to the last
    assert.deepEqual(await tabs(), ['tab-support false -1', 'tab-distrib false -1',
      'tab-rigidity false -1', 'tab-forces true 0']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-forces');
    assert.equal(await page.$eval('#panel-forces', (f) => f.hidden), false);
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-distrib');
    assert.equal(await page.$eval('#panel-distrib', (f) => f.hidden), false);
    assert.equal(await page.$eval('#panel-support', (f) => f.hidden), true);
  } finally {
    await browser.close();
  }
});

test('a print of the page is the results page, on one A4 landscape sheet', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/two_span.gdo');
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => Array.from(document.body.children)
      .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.tagName));
    assert.deepEqual(shown, ['print-page']);
    // The sheet's labels are those of the desktop's PDF: everything after the
    // title block (whose file and time differ).
    const texts = await page.$$eval('#print-page svg text', (ts) => ts.map((t) => t.textContent));
    const pdf = nativePageText(path.join(root, 'examples/two_span.gdo'), 'en');
    const body = texts.slice(texts.findIndex((t) => t.startsWith('Signs:')) + 1);
    assert.ok(body.length > 20, texts.join(' | '));
    for (const text of body) assert.ok(pdf.includes(text.replace(/\s+/g, ' ')), `"${text}" on the desktop's page`);
    assert.ok(texts.includes('Model: two_span'), texts.join(' | '));
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-print-')), 'print.pdf');
    await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
    const info = execFileSync('pdfinfo', [file]).toString('utf8');
    assert.match(info, /^Pages:\s+1$/m);
    const [, w, h] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts \(A4\)$/m);
    assert.ok(Number(w) > Number(h), `landscape: ${w} x ${h}`);
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
    // Without results of the model in view, a print is the page as it is.
    await page.emulateMediaType('screen');
    await page.click('#clear');
    await page.emulateMediaType('print');
    assert.equal(await page.$eval('main', (m) => m.getClientRects().length > 0), true);
    assert.equal(await page.$eval('#print', (b) => b.disabled), true);
  } finally {
    await browser.close();
  }
});
