// Plays the web build in headless Chromium: each script named on the command line runs in turn
// in one browser profile (so IndexedDB carries over, as when a player closes the tab and comes
// back), printing the page's console and failing unless every script ends with exit 0.
//   node run.mjs http://127.0.0.1:PORT/parkade.html smoke kept
//   node run.mjs http://127.0.0.1:PORT/parkade.html --fps     (frame rate of the first level)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';

const [page_url, ...names] = process.argv.slice(2);
if (!page_url || names.length === 0) {
  console.error('usage: node run.mjs URL SCRIPT... | URL --fps');
  process.exit(2);
}

function chromiumPath() {
  if (process.env.PARKADE_CHROMIUM) return process.env.PARKADE_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
  } catch {
    console.error('run.mjs: no chromium on PATH (set PARKADE_CHROMIUM)');
    process.exit(2);
  }
}

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
const page = await context.newPage();
let waiting = null;
page.on('console', (msg) => {
  const text = msg.text();
  console.log(`  page: ${text}`);
  const m = /^parkade: exit (\d+)$/.exec(text);
  if (m && waiting) waiting(Number(m[1]));
});
// 'unwind' is how the page hands its frame loop to the browser, not an error. Anything else
// (an uncaught C++ exception shows as a bare number) fails the run with exit code 3.
let pageErrors = 0;
page.on('pageerror', (err) => {
  if (err.message === 'unwind') return;
  pageErrors++;
  console.log(`  page error: ${err.message}`);
});

async function runScript(name) {
  const done = new Promise((resolve) => { waiting = resolve; });
  const timeout = new Promise((resolve) => setTimeout(() => resolve('timeout'), 240000));
  const started = Date.now();
  await page.goto(`${page_url}?script=${encodeURIComponent(name)}`);
  const code = await Promise.race([done, timeout]);
  console.log(`${name}: ${code === 0 ? 'ok' : `FAILED (${code})`} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return code === 0;
}

async function measureFps() {
  const started = Date.now();
  await page.goto(`${page_url}?mode=0&level=1&car=1`);
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none',
                             null, { timeout: 120000 });
  const ready = (Date.now() - started) / 1000;
  await page.waitForTimeout(8000);  // past the intro flight
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const t0 = performance.now();
    function tick() {
      frames++;
      if (performance.now() - t0 < 5000) requestAnimationFrame(tick);
      else resolve(frames / ((performance.now() - t0) / 1000));
    }
    requestAnimationFrame(tick);
  }));
  await page.screenshot({ path: process.env.PARKADE_WEB_SHOT || 'web-level.png' });
  console.log(`page ready in ${ready.toFixed(2)} s; first parking level: ${fps.toFixed(1)} fps at 1280x720`);
  return true;
}

let ok = true;
if (names[0] === '--fps') ok = await measureFps();
else for (const name of names) ok = (await runScript(name)) && ok;
await browser.close();
if (pageErrors > 0) console.log(`${pageErrors} page error(s)`);
process.exit(pageErrors > 0 ? 3 : ok ? 0 : 1);
