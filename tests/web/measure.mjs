// Measures the web page in headless Chromium, served on 127.0.0.1: the download (each file, and
// gzip-compressed as web hosts usually send it), the time from the start of the page load to the
// menu drawn on the canvas, also over a slow mobile network (1.6 Mbit/s, 150 ms latency, the
// DevTools protocol's throttling), and the time from each key event to the canvas drawn after it
// over a whole scripted game. Run it after scripts/web build: node tests/web/measure.mjs [loads]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  keysOf, launchBrowser, openPage, servePage, twoPegGame, viewport, waitIdle, webDir,
} from './support.mjs';

const loads = Number(process.argv[2] ?? 20);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
const ms = (value) => `${value.toFixed(1)} ms`;

let total = 0;
let compressed = 0;
for (const name of fs.readdirSync(webDir).sort()) {
  const bytes = fs.readFileSync(path.join(webDir, name));
  const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  compressed += gzipped;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(8)} bytes, gzip ${gzipped}`);
}
console.log(`${'download'.padEnd(14)} ${String(total).padStart(8)} bytes, gzip ${compressed}`);

const server = await servePage();
const browser = await launchBrowser();
try {
  // Each load in a new context: nothing cached, no saved files.
  const menuTimes = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({ viewport });
    const page = await openPage(context, server.url);
    menuTimes.push(await page.evaluate(() => Module.zelvaraShownAt));
    await context.close();
  }
  console.log(`load to menu: median ${ms(median(menuTimes))}, ` +
    `slowest ${ms(Math.max(...menuTimes))} over ${loads} loads`);

  const slowTimes = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
    await page.goto(server.url);
    await waitIdle(page);
    slowTimes.push(await page.evaluate(() => Module.zelvaraShownAt));
    await context.close();
  }
  console.log(`load to menu at 1.6 Mbit/s and 150 ms: median ${ms(median(slowTimes))}, ` +
    `slowest ${ms(Math.max(...slowTimes))} over 3 loads`);

  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => {
    window.addEventListener('keydown', (event) => { window.keyAt = event.timeStamp; }, true);
  });
  const page = await openPage(context, server.url);
  const latencies = [];
  for (const key of ['Enter', ...keysOf(twoPegGame), 'x', ...keysOf('Ann\r')]) {
    const frames = await page.evaluate(() => Module.zelvaraFrames);
    await page.keyboard.press(key);
    await waitIdle(page);
    const [shown, after] = await page.evaluate(() => [Module.zelvaraShownAt - window.keyAt,
      Module.zelvaraFrames]);
    if (after > frames) latencies.push(shown);
  }
  console.log(`key to canvas: median ${ms(median(latencies))}, slowest ` +
    `${ms(Math.max(...latencies))} over the ${latencies.length} keys of a whole game`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
