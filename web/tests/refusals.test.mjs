// The refusals and messages of the desktop (a mechanism, an unsolvable
// system, no support) in both languages, word for word as girdo analyse
// prints them; setup links that cannot be used are refused with the desktop
// reader's messages and change nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launch, messageLine, nativeRefusal, openPage, resultsTable, setupText, startServer, waitForRuns,
} from './support.mjs';

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

const MODELS = {
  // A hinge between two simple supports: the two halves turn about the ends.
  mechanism: setupText({ held: { 1: 'w', 33: 'w' }, hinges: [17], load: () => 1 }),
  // Supported, but with rigidities far below what the solver can tell from zero.
  unsolvable: setupText({ held: { 1: 'w', 33: 'w' }, rigidity: () => 1e-22, load: () => 1 }),
  'no-support': setupText({ load: () => 1 }),
};

test('a mechanism, an unsolvable system and no support: the messages of girdo analyse, in both languages', async () => {
  for (const [name, text] of Object.entries(MODELS)) server.fixtures.set(`${name}.gdo`, text);
  const browser = await launch();
  try {
    for (const [name, text] of Object.entries(MODELS)) {
      const page = await openPage(browser, server, `?setup=fixtures/${name}.gdo`);
      assert.equal(await page.evaluate(() => document.body.dataset.outcome), name);
      for (const lang of ['en', 'ja']) {
        if (lang === 'ja') {
          await page.click('#language');
          await waitForRuns(page, 2);
        }
        const native = nativeRefusal(text, { lang });
        assert.equal(native.status, name === 'no-support' ? 3 : 1);
        assert.equal(await messageLine(page), native.message, `${name} in ${lang}`);
      }
      assert.deepEqual(await resultsTable(page), [], `${name}: no results`);
      assert.equal(await page.$eval('[data-download="Girdo.dat"]', (b) => b.disabled), true);
      const deflection = await page.$eval('#area-0', (a) => a.innerHTML);
      if (name === 'mechanism') {
        assert.match(deflection, /stroke="#FF0000"/, 'the motion dashed in red');
        assert.match(await messageLine(page), /節点1～17が節点1のまわりに回転し/);
      }
      if (name === 'unsolvable') assert.equal(deflection.includes('<path'), false, 'nothing drawn');
      assert.deepEqual(page.errors, []);
      // The next page starts in the browser's language again.
      await page.evaluate(() => localStorage.removeItem('girdo.lang'));
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

test('setup links that cannot be used are refused with a message and change nothing', async () => {
  const big = 16 * 1024 * 1024 + 10;
  server.fixtures.set('bad.gdo', '0 0\r\n1\r\nheavy\r\n');
  server.fixtures.set('short.gdo', '0 0\r\n1\r\n');
  // Without a length in advance: the page stops reading at the limit.
  server.fixtures.set('endless.gdo', (req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/plain' });
    const chunk = Buffer.alloc(1024 * 1024, ' 0\r\n');
    let sent = 0;
    const more = () => {
      while (sent < 64) {
        sent += 1;
        if (!res.write(chunk)) return res.once('drain', more);
      }
      res.end();
    };
    res.on('close', () => { sent = 64; });
    more();
  });
  server.fixtures.set('large.gdo', (req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': String(big) });
    res.end(Buffer.alloc(big, 0x20));
  });
  const browser = await launch();
  try {
    const cases = [
      ['fixtures/missing.gdo', 'Cannot read the setup file (setup unchanged): fixtures/missing.gdo: cannot open the file (HTTP 404)'],
      ['fixtures/bad.gdo', 'Cannot read the setup file (setup unchanged): fixtures/bad.gdo, line 3: "heavy" is not a number (a distributed load)'],
      ['fixtures/short.gdo', 'Cannot read the setup file (setup unchanged): fixtures/short.gdo, line 3: the file ends where a distributed load was expected'],
      ['fixtures/large.gdo', `Cannot read the setup file (setup unchanged): fixtures/large.gdo: too large (${big} bytes; at most 16777216 bytes)`],
      ['fixtures/endless.gdo', /^Cannot read the setup file \(setup unchanged\): fixtures\/endless\.gdo: too large \(\d+ bytes; at most 16777216 bytes\)$/],
      ['javascript:alert(1)', 'Cannot read the setup file (setup unchanged): javascript:alert(1): cannot open the file (only http and https links are read)'],
      ['fixtures/<img src=x onerror=alert(1)>.gdo', /^Cannot read the setup file \(setup unchanged\): fixtures\/<img src=x onerror=alert\(1\)>\.gdo: cannot open the file \(HTTP 404\)$/],
    ];
    for (const [link, expected] of cases) {
      const page = await openPage(browser, server, '?setup=' + encodeURIComponent(link));
      const line = await messageLine(page);
      if (expected instanceof RegExp) assert.match(line, expected, link);
      else assert.equal(line, expected, link);
      // Shown as text, never as markup; nothing analysed; the model is still the empty one.
      assert.equal(await page.$$eval('#message *', (e) => e.length), 0);
      assert.equal(await page.evaluate(() => document.body.dataset.runs), undefined);
      assert.equal(await page.$eval('#undo', (b) => b.disabled), true, `${link}: the model is unchanged`);
      assert.deepEqual(page.errors.filter((e) => !e.includes('404')), [], link);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});
