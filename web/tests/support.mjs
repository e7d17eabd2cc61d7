// What the browser tests share: a static server for build-web/ (and for test
// fixtures), Debian's chromium driven by puppeteer-core, the native
// `girdo analyse` to compare with, and a reader of Girdo.dat's result rows.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.GIRDO_WEB_SITE || path.join(root, 'build-web');
export const girdoBin = process.env.GIRDO_BIN || path.join(root, 'build/bin/girdo');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const examples = fs.readdirSync(path.join(root, 'examples'))
  .filter((f) => f.endsWith('.gdo')).sort();

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.gdo': 'text/plain',
};

// Serves `site` at /, and fixtures (name -> Buffer, or a function(request,
// response) for special answers) at /fixtures/NAME.
export async function startServer() {
  const fixtures = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const name = decodeURIComponent(url.pathname);
    if (name.startsWith('/fixtures/')) {
      const f = fixtures.get(name.slice('/fixtures/'.length));
      if (typeof f === 'function') return f(req, res);
      if (!f) {
        res.writeHead(404);
        return res.end('not found');
      }
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      return res.end(f);
    }
    let file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end('not found');
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    fixtures,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// Debian's chromium, headless, with a fresh profile and without the
// background connections that this machine's closed network refuses.
export async function launch({ language = 'en-US' } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1100, height: 1000 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // The browser's language: --lang for the window system, --accept-lang
      // for what headless chromium gives the page (navigator.languages).
      `--lang=${language}`, `--accept-lang=${language}`],
    env: { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: 'C.UTF-8' },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new page at `query` on the server, once the page has started and read
// its ?setup= link, if any. Errors of the page's scripts fail the caller.
// Every request the page makes is recorded in page.requests.
export async function openPage(browser, server, query = '') {
  const page = await browser.newPage();
  page.errors = [];
  page.requests = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('request', (r) => page.requests.push(r.url()));
  await page.goto(server.url + query);
  await page.waitForFunction(() => document.documentElement.dataset.loaded === 'true');
  return page;
}

// The results table: rows of cells.
export function resultsTable(page) {
  return page.$$eval('#results tbody tr', (rows) =>
    rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
}

// `girdo analyse` of a setup file into a new folder; returns the folder.
export function analyseNatively(setup, { lang = 'en', momentSign = 1 } = {}) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-native-'));
  execFileSync(girdoBin, ['analyse', setup, '--out', out, '--lang', lang,
    '--moment-sign', String(momentSign)], { stdio: 'pipe' });
  return out;
}

// The result rows of Girdo.dat: the lines without "%", each split into its
// six items (element, node, w/L, w', S L²/EIo, M L/EIo).
export function datRows(bytes) {
  return bytes.toString('latin1').split('\r\n')
    .filter((line) => line !== '' && !line.startsWith('%'))
    .map((line) => line.trim().split(/ +/));
}

// Lets the browser's downloads land in a new folder; returns a function that
// clicks the page's download button of a file and gives the file's bytes.
export async function catchDownloads(browser, page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return async (name) => {
    fs.rmSync(path.join(folder, name), { force: true });
    await page.click(`[data-download="${name}"]`);
    const file = path.join(folder, name);
    for (let i = 0; i < 200; i++) {
      if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) return fs.readFileSync(file);
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`download ${name} did not arrive`);
  };
}

// Clicks, or drags from one point to another, on the model sketch; points in
// twips of the sketch (node n at x = 200 n + 40, the beam at y = 500).
export async function onSketch(page, from, to = from, { shift = false } = {}) {
  await page.$eval('#sketch', (s) => s.scrollIntoView({ block: 'center' }));
  const box = await (await page.$('#sketch')).boundingBox();
  const px = (p) => ({ x: box.x + (p.x / 6880) * box.width, y: box.y + (p.y / 1095) * box.height });
  const a = px(from);
  const b = px(to);
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 5 });
  await page.mouse.up();
  if (shift) await page.keyboard.up('Shift');
}

export const nodeX = (n) => 200 * n + 40;

// A setup file of a model given as { held: {node: 'w' | 'r' | 'wr'},
// rigidity: (e) => value, load: (e) => value, forces: {node: [S, M]},
// hinges: [nodes], springs: {node: k} }.
export function setupText(model) {
  const held = model.held || {};
  const forces = model.forces || {};
  const springs = model.springs || {};
  const hinges = new Set(model.hinges || []);
  const codes = (n) => `${(held[n] || '').includes('w') ? 1 : 0} ${(held[n] || '').includes('r') ? 1 : 0}`;
  const force = (n) => (forces[n] || [0, 0]).join(' ');
  const lines = [];
  for (let e = 1; e <= 32; e++) {
    lines.push(codes(e), String(model.rigidity ? model.rigidity(e) : 1),
      String(model.load ? model.load(e) : 0), force(e));
  }
  lines.push(codes(33), force(33));
  for (let n = 1; n <= 33; n++) lines.push(hinges.has(n) ? '1' : '0');
  for (let n = 1; n <= 33; n++) lines.push(String(springs[n] || 0));
  return lines.join('\r\n') + '\r\n';
}

// `girdo analyse` of a setup text that does not analyse: its exit status and
// its message, without the "girdo: " in front.
export function nativeRefusal(text, { lang = 'en' } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'girdo-native-'));
  fs.writeFileSync(path.join(dir, 'setup.gdo'), text);
  const r = spawnSync(girdoBin, ['analyse', path.join(dir, 'setup.gdo'), '--out', dir, '--lang', lang]);
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: r.status, message: r.stderr.toString('utf8').trim().replace(/^girdo: /, '') };
}

// The message line as the page shows it, without the blanks in front.
export const messageLine = (page) =>
  page.$eval('#message', (m) => m.textContent.replace(/^[ \u3000]+/, ''));

export const waitForRuns = (page, runs) =>
  page.waitForFunction((n) => Number(document.body.dataset.runs || 0) >= n, {}, runs);

// What axe-core finds broken on the page, a line for each rule: its id and
// impact and the elements at fault. The page's policy lets no script in but
// its own, so the page must bypass it (page.setBypassCSP(true)) before it
// loads: axe comes in from the test.
export async function axeViolations(page) {
  await page.addScriptTag({ path: path.join(root, 'web/node_modules/axe-core/axe.min.js') });
  return page.evaluate(async () => {
    const r = await window.axe.run(document);
    return r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}
