// Opening setup files with the file picker and by drag and drop, and the page
// working offline once it has been loaded.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  analyseNatively, datRows, launch, openPage, resultsTable, root, startServer, waitForRuns,
} from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const nativeRows = (example) => {
  const out = analyseNatively(path.join(root, 'examples', example));
  const rows = datRows(fs.readFileSync(path.join(out, 'Girdo.dat')));
  fs.rmSync(out, { recursive: true, force: true });
  return rows;
};

test('a setup file from the file picker and one dropped on the page', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([path.join(root, 'examples', 'cantilever.gdo')]);
    await waitForRuns(page, 1);
    assert.deepEqual(await resultsTable(page), nativeRows('cantilever.gdo'));

    // A drop: the page shows where to drop while a file is dragged over it.
    const text = fs.readFileSync(path.join(root, 'examples', 'two_span.gdo'), 'latin1');
    const shown = await page.evaluate((content) => {
      const data = new DataTransfer();
      data.items.add(new File([content], 'two_span.gdo', { type: 'text/plain' }));
      const fire = (type) => document.body.dispatchEvent(
        new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data }));
      fire('dragenter');
      fire('dragover');
      const overlay = !document.querySelector('#drop').hidden;
      fire('drop');
      return overlay;
    }, text);
    assert.equal(shown, true);
    await waitForRuns(page, 2);
    assert.equal(await page.$eval('#drop', (d) => d.hidden), true);
    assert.deepEqual(await resultsTable(page), nativeRows('two_span.gdo'));

    // A file that is not a setup file: refused, the model stays.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['%PDF-1.4 not a beam'], 'notes.pdf'));
      document.body.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: data }));
    });
    await page.waitForFunction(() => document.querySelector('#message').textContent.includes('notes.pdf'));
    assert.match(await page.$eval('#message', (m) => m.textContent),
      /Cannot read the setup file \(setup unchanged\): notes\.pdf, line 1: "%PDF-1\.4" is not a number/);
    await page.click('#analyse');
    await waitForRuns(page, 3);
    assert.deepEqual(await resultsTable(page), nativeRows('two_span.gdo'));
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('once loaded, the page and its examples work offline', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, server);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    await page.setOfflineMode(true);
    await page.goto(server.url + 'index.html?setup=examples/propped_hinge_spring.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'solved');
    assert.deepEqual(await resultsTable(page), nativeRows('propped_hinge_spring.gdo'));
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
