// The server of ./run web (tools/serve-web): the page's policy as a header,
// with frame-ancestors 'none'; nosniff; no folder listings and nothing
// outside the page's folder; compressed answers that unpack to the files;
// and the page works under it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { launch, root, site } from './support.mjs';

let server;
let base;

before(async () => {
  server = spawn(path.join(root, 'tools/serve-web'), ['--dir', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, GIRDO_SERVE_QUIET: '1' } });
  const lines = readline.createInterface({ input: server.stdout });
  base = await new Promise((resolve, reject) => {
    lines.once('line', resolve);
    server.once('exit', (code) => reject(new Error(`serve-web ended (${code})`)));
  });
  assert.match(base, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});
after(() => server.kill());

// A raw answer: status, headers and the bytes as sent.
function get(target, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(new URL(target, base), { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// A path sent as it is written (no resolving of "..").
function getRaw(rawPath) {
  const { port } = new URL(base);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end();
  });
}

test('every answer carries the policy with frame-ancestors none and nosniff', async () => {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const meta = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)[1]
    .replace(/\s+/g, ' ').trim();
  for (const target of ['/', '/girdo.js', '/girdo-core.wasm', '/examples/two_span.gdo', '/nothing-here']) {
    const r = await get(target);
    assert.equal(r.headers['content-security-policy'], `${meta}; frame-ancestors 'none'`, target);
    assert.equal(r.headers['x-content-type-options'], 'nosniff', target);
  }
  assert.equal((await get('/girdo-core.wasm')).headers['content-type'], 'application/wasm');
});

test('no folder listings and nothing outside the page folder', async () => {
  assert.equal((await get('/examples/')).status, 404);
  assert.equal((await get('/examples')).status, 404);
  assert.equal((await get('/cmake/')).status, 404);
  assert.equal(await getRaw('/../README.md'), 404);
  assert.equal(await getRaw('/%2e%2e/README.md'), 404);
  assert.equal(await getRaw('/examples/%2e%2e/%2e%2e/run'), 404);
  assert.equal((await get('/', {}, 'POST')).status, 405);
  // The folder's index.html is its page.
  assert.equal((await get('/')).status, 200);
});

test('text and WebAssembly are sent compressed when the browser takes gzip', async () => {
  for (const name of ['index.html', 'girdo.js', 'girdo-core.js', 'girdo-core.wasm', 'girdo.css']) {
    const file = fs.readFileSync(path.join(site, name));
    const zipped = await get('/' + name, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(zipped.headers['content-encoding'], 'gzip', name);
    assert.ok(zipped.body.length < file.length, `${name}: ${zipped.body.length} of ${file.length} bytes`);
    assert.ok(zlib.gunzipSync(zipped.body).equals(file), `${name} unpacks to the file`);
    const plain = await get('/' + name);
    assert.equal(plain.headers['content-encoding'], undefined, name);
    assert.ok(plain.body.equals(file), name);
  }
});

test('the page starts and analyses when served so', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    await page.goto(base + '?setup=examples/two_span.gdo');
    await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
    assert.equal(await page.evaluate(() => document.body.dataset.outcome), 'solved');
    assert.ok((await page.$$('#output .diagram svg text')).length > 10);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
