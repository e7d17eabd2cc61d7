// Times the web page from the start of its loading to the first diagram on
// screen: the page opened with ?setup=examples/two_span.gdo, which loads the
// WebAssembly core, reads the setup and analyses it. A harness that prints
// figures, not a test. Needs build-web/ (web/build) and Debian's chromium.
//
//   node web/first-diagram-timing.mjs [RUNS]
//
// "first visit" uses a new browser profile each time (nothing cached);
// "next visit" reloads in the same profile (files from the browser's cache
// and the service worker).
import fs from 'node:fs';
import path from 'node:path';

import { launch, site, startServer } from './tests/support.mjs';

const runs = Number(process.argv[2] || 10);
const query = '?setup=examples/two_span.gdo';

const timings = async (page) => page.evaluate(() => ({ ...window.girdoTimings }));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const show = (name, xs) => console.log(
  `${name.padEnd(34)} median ${median(xs).toFixed(0).padStart(5)} ms   ` +
  `min ${Math.min(...xs).toFixed(0).padStart(5)} ms   max ${Math.max(...xs).toFixed(0).padStart(5)} ms`);

const server = await startServer();
const first = { core: [], diagram: [] };
const next = { core: [], diagram: [] };
try {
  for (let i = 0; i < runs; i++) {
    const browser = await launch();
    const page = await browser.newPage();
    for (const visit of [first, next]) {
      if (visit === first) await page.goto(server.url + query);
      else await page.reload();
      await page.waitForFunction(() => window.girdoTimings && window.girdoTimings.firstDiagram !== undefined);
      const t = await timings(page);
      visit.core.push(t.coreReady);
      visit.diagram.push(t.firstDiagram);
    }
    await browser.close();
  }
} finally {
  await server.close();
}
console.log(`girdo-core.wasm: ${fs.statSync(path.join(site, 'girdo-core.wasm')).size} bytes, ` +
  `girdo-core.js: ${fs.statSync(path.join(site, 'girdo-core.js')).size} bytes; ${runs} runs`);
show('first visit: core ready', first.core);
show('first visit: first diagram', first.diagram);
show('next visit: core ready', next.core);
show('next visit: first diagram', next.diagram);
