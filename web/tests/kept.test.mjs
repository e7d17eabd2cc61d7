// What the page keeps: the model and its undo history across a reload, the
// address without the setup link once the model is edited, the question
// before leaving with edits that are in no file or link, and a link that
// rebuilds the model exactly. And what it shows: every result view greys
// alike when it no longer matches the model, and each kind of message has its
// own look.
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

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
}

// A support set with the form at node n: option 0 deflection, 1 rotation.
async function support(page, n, option) {
  await onSketch(page, { x: nodeX(n), y: 500 });
  await page.click(`#form-support input[name=option][value="${option}"]`);
  await page.click('#form-support button[type=submit]');
}

async function run(page, tool, from, to, value) {
  await onSketch(page, { x: nodeX(from), y: tool === 'distrib' ? 330 : 850 }, { x: nodeX(to), y: tool === 'distrib' ? 330 : 850 });
  await typeInto(page, `#form-${tool} input[name=value]`, value);
  await page.keyboard.press('Enter');
}

const disabled = (page, id) => page.$eval(id, (b) => b.disabled);
// The model as the sketch draws it, without the node markers (which show the
// selection, not the model).
const drawnModel = (page) => page.$eval('#sketch', (s) => s.innerHTML.replace(/<circle class="node"[^>]*>/g, ''));
const messageKind = (page) => page.$eval('#message', (m) => (m.hidden ? 'hidden' : m.dataset.kind));

test('a reload keeps the model and its undo history; the address loses ?setup= once edited; leaving asks', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server, '?setup=examples/two_span.gdo');
    const dialogs = [];
    page.on('dialog', (d) => { dialogs.push(d.type()); d.accept(); });
    const download = await catchDownloads(browser, page);
    assert.equal(new URL(page.url()).search, '?setup=examples/two_span.gdo');
    // Opened and not edited: nothing would be lost, no question.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.deepEqual(dialogs, []);

    await support(page, 5, 1);
    assert.equal(new URL(page.url()).search, '', 'the link no longer describes the model');
    await run(page, 'rigidity', 20, 30, '4');
    const inFile = await download('Girdo.gdo');  // kept in a file of the user's
    await run(page, 'distrib', 2, 6, '-2');
    const b = await drawnModel(page);
    await run(page, 'distrib', 10, 12, '3');
    const c = await drawnModel(page);
    await page.click('#undo');
    assert.equal(await drawnModel(page), b);
    // Edits that are in no file or link: leaving asks, in the browser's words.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.deepEqual(dialogs, ['beforeunload']);

    // Back as it was, with undo and redo.
    assert.equal(await messageLine(page), 'The model and its undo history are back as this browser kept them.');
    assert.equal(await messageKind(page), 'info');
    assert.equal(await drawnModel(page), b);
    assert.equal(await disabled(page, '#undo'), false);
    assert.equal(await disabled(page, '#redo'), false);
    await page.click('#redo');
    assert.equal(await drawnModel(page), c);
    await page.click('#undo');
    await page.click('#undo');
    assert.ok((await download('Girdo.gdo')).equals(inFile), 'two steps back: the rigidity run');
    await page.click('#undo');
    await page.click('#undo');
    assert.ok((await download('Girdo.gdo')).equals(fs.readFileSync(path.join(root, 'examples/two_span.gdo'))),
      'the example as opened');
    await page.click('#undo');
    assert.equal(await disabled(page, '#undo'), true, 'before the example: the empty model');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('the copied link rebuilds the model exactly', async () => {
  const browser = await launch();
  try {
    await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await openPage(browser, server);
    const dialogs = [];
    page.on('dialog', (d) => { dialogs.push(d.type()); d.accept(); });
    // Values whose shortest texts need all their digits.
    await support(page, 1, 0);
    await support(page, 33, 0);
    await run(page, 'distrib', 1, 33, '0.30000000000000004');
    await run(page, 'rigidity', 7, 19, '3.3333333333333335');
    await onSketch(page, { x: nodeX(12), y: 150 });
    await typeInto(page, '#form-forces input[name=moment]', '-1e-7');
    await page.click('#form-forces button[type=submit]');
    await page.click('#analyse');
    await waitForRuns(page, 1);
    const table = await resultsTable(page);

    await page.click('#copy-link');
    await page.waitForFunction(() => !document.querySelector('#model-link').hidden);
    const link = await page.$eval('#model-link', (i) => i.value);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    assert.equal(await messageLine(page),
      'The link to this model is copied: opening it rebuilds the model exactly.');
    const url = new URL(link);
    assert.equal(url.origin + url.pathname, server.url, 'the page itself');
    assert.match(url.search, /^\?model=[A-Za-z0-9._~-]+$/, 'nothing escaped');
    assert.ok(link.length < server.url.length + 120, `compact: ${link}`);
    // The model is in the link now: leaving asks nothing.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.deepEqual(dialogs, []);

    // Another browser (nothing kept) opens the link: the same model, analysed,
    // whose own link is the same line.
    const other = await launch();
    try {
      await other.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ''),
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const opened = await openPage(other, server, url.search);
      assert.equal(await opened.evaluate(() => document.body.dataset.outcome), 'solved');
      assert.deepEqual(await resultsTable(opened), table);
      await opened.click('#copy-link');
      await opened.waitForFunction(() => !document.querySelector('#model-link').hidden);
      assert.equal(await opened.$eval('#model-link', (i) => i.value), link);
      // A damaged link changes nothing and says so.
      const bad = await openPage(other, server, '?model=1~w99');
      assert.equal(await messageLine(bad),
        'This link does not hold a model the page can read; the model is as it was.');
      assert.equal(await messageKind(bad), 'error');
      assert.deepEqual(opened.errors, []);
    } finally {
      await other.close();
    }
  } finally {
    await browser.close();
  }
});

test('every result view greys alike, and messages look like what they are', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    // The welcome text is information, not an error.
    assert.equal(await messageKind(page), 'info');
    await page.goto(server.url + '?setup=examples/two_span.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    // A good analysis leaves no empty message box.
    assert.equal(await messageKind(page), 'hidden');
    const looks = () => page.evaluate(() => ['#area-0', '#area-2', '.table-wrap', '#reactions-peaks']
      .map((s) => {
        const c = getComputedStyle(document.querySelector(s));
        return `${c.filter} ${c.opacity}`;
      }));
    const crisp = await looks();
    assert.ok(crisp.every((l) => l === 'none 1'), crisp.join('; '));

    await page.click('#clear');
    const greyed = await looks();
    assert.ok(greyed.every((l) => l === greyed[0]) && greyed[0] !== 'none 1', greyed.join('; '));
    assert.equal(await messageKind(page), 'warning');
    assert.match(await messageLine(page), /^The results shown are of the model before its last change/);

    // A beam without support: an error, and what is in view stays greyed.
    await page.click('#analyse');
    await waitForRuns(page, 2);
    assert.equal(await messageLine(page),
      'The beam needs a support: hold a deflection or a rotation, or add a spring.');
    assert.equal(await messageKind(page), 'error');
    assert.deepEqual(await looks(), greyed);
    assert.equal(await page.$eval('#reactions-peaks', (p) => p.hidden), false);
    assert.equal(await disabled(page, '[data-download="Girdo.dat"]'), true);

    // Undo: the model of the results again, all in colour, files offered.
    await page.click('#undo');
    assert.deepEqual(await looks(), crisp);
    assert.equal(await disabled(page, '[data-download="Girdo.dat"]'), false);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
