// A ?setup= link whose server is slow: the page says it is loading and offers
// Cancel; a server that sends nothing for 15 seconds is given up with a
// message; a file that arrives after the model was edited replaces it only
// when the user says so.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { catchDownloads, launch, messageLine, nodeX, onSketch, root, startServer } from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const example = fs.readFileSync(path.join(root, 'examples/two_span.gdo'));

// A fixture whose answer waits for release(): the headers at once, the file
// only then. Without release the answer never ends.
function heldFixture(name) {
  let release = () => {};
  const released = new Promise((resolve) => { release = resolve; });
  server.fixtures.set(name, (req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/plain' });
    res.flushHeaders();
    released.then(() => res.end(example));
  });
  return release;
}

// The page at a setup link, once it shows that it is loading.
async function openLoading(browser, link) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(server.url + '?setup=' + link);
  await page.waitForFunction(() => !document.querySelector('#busy').hidden);
  return page;
}

const busyText = (page) => page.$eval('#busy .busy-text', (s) => s.textContent);
const loaded = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.loaded === 'true', { timeout: 60000 });

test('a slow link shows that it is loading and can be cancelled', async () => {
  heldFixture('slow.gdo');
  const browser = await launch();
  try {
    const page = await openLoading(browser, 'fixtures/slow.gdo');
    assert.equal(await busyText(page), 'Loading the setup file fixtures/slow.gdo…');
    await page.click('#cancel-load');
    await loaded(page);
    assert.equal(await page.$eval('#busy', (b) => b.hidden), true);
    assert.equal(await messageLine(page), 'Loading fixtures/slow.gdo was cancelled; the model is as it was.');
    assert.equal(await page.$eval('#undo', (b) => b.disabled), true, 'the model is the empty one');
    assert.equal(await page.evaluate(() => document.body.dataset.runs), undefined);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a link that never ends is given up with a message', async () => {
  heldFixture('endless-wait.gdo');
  const browser = await launch();
  try {
    const page = await openLoading(browser, 'fixtures/endless-wait.gdo');
    await loaded(page);
    assert.equal(await messageLine(page), 'Cannot read the setup file (setup unchanged): ' +
      'fixtures/endless-wait.gdo: cannot open the file (no answer for 15 seconds: given up)');
    assert.equal(await page.$eval('#message', (m) => m.dataset.kind), 'error');
    assert.equal(await page.$eval('#busy', (b) => b.hidden), true);
    assert.equal(await page.$eval('#undo', (b) => b.disabled), true);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a file that arrives after an edit replaces the model only when the user says so', async () => {
  const browser = await launch();
  try {
    for (const answer of ['#ask-keep', '#ask-open']) {
      const name = `late-${answer.slice(5)}.gdo`;
      const release = heldFixture(name);
      const page = await openLoading(browser, `fixtures/${name}`);
      const download = await catchDownloads(browser, page);
      // Meanwhile the user sets a support at node 1.
      await onSketch(page, { x: nodeX(1), y: 500 });
      await page.click('#form-support input[name=option][value="2"]');
      await page.click('#form-support button[type=submit]');
      const sketch = await page.$eval('#sketch', (s) => s.innerHTML);
      release();
      await page.waitForFunction(() => document.querySelector('#ask').open);
      assert.match(await page.$eval('#ask .ask-text', (p) => p.textContent), new RegExp(`fixtures/${name}`));
      await page.click(answer);
      await loaded(page);
      if (answer === '#ask-keep') {
        assert.equal(await page.$eval('#sketch', (s) => s.innerHTML), sketch, 'the edited model stays');
        assert.equal(await page.evaluate(() => document.body.dataset.runs), undefined);
      } else {
        await page.waitForFunction(() => document.body.dataset.outcome === 'solved');
        assert.ok((await download('Girdo.gdo')).equals(example));
        // The edited model is one Undo away.
        await page.click('#undo');
        assert.equal(await page.$eval('#sketch', (s) => s.innerHTML), sketch);
      }
      assert.deepEqual(page.errors, []);
      // The next page starts without this one's model.
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  } finally {
    await browser.close();
  }
});
