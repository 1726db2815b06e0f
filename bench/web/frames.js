// Measures the browser build in headless Chromium on SwiftShader on a 390 x 844 phone at pixel
// densities 1, 2 and 3: the download size, and the frame time of the merge phase (five items
// bought) and of a busy arena (the built-in player fighting). A measure, not a test.
//   node frames.js WEB_FOLDER [FRAMES]
// (`bash scripts/web.sh bench` sets up NODE_PATH and runs it.)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('../../tests/web/browser');

const webFolder = path.resolve(process.argv[2] || 'build/web');
const frameCount = Number(process.argv[3] || 600);
const patience = 120000;
// A phone's page, at the pixel densities phones have (DPRS="1 3" for fewer).
const phone = { width: 390, height: 844 };
const densities = (process.env.DPRS || '1 2 3').split(/\s+/).filter(Boolean).map(Number);
// More of the game's command line for every page: QUERY=view-density=0 draws the 3D view at the
// screen's full density, to compare with the limited one.
const extra = process.env.QUERY || '';
const address = (url, query) => {
  const all = [query, extra].filter(Boolean).join('&');
  return all ? `${url}?${all}` : url;
};

// What a first visit downloads: every file but the precompressed copies of the others.
function downloadSizes() {
  let raw = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(webFolder)) {
    if (name.endsWith('.gz') || name.endsWith('.br')) continue;
    const bytes = fs.readFileSync(path.join(webFolder, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

// Times each iteration of the game's frame callback (the main thread's work: the game and the
// WebGL calls) and the gap between frames (what the player sees, with SwiftShader drawing in the
// GPU process), over `count` frames.
async function measureFrames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const work = [];
        const gaps = [];
        let began = 0;
        let last = 0;
        Module.preMainLoop = () => {
          began = performance.now();
          if (last) gaps.push(began - last);
          last = began;
        };
        Module.postMainLoop = () => {
          work.push(performance.now() - began);
          if (work.length === n) {
            Module.preMainLoop = Module.postMainLoop = undefined;
            resolve({ work, gaps });
          }
        };
      }),
    count,
  );
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  return `mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms`;
}

// The merge phase, as a new player sees it after buying five items, on a phone of 390 x 844 CSS
// pixels at `dpr` device pixels per CSS pixel. Taps are at the page's own proportions.
async function measureMerge(browser, url, dpr) {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: dpr, hasTouch: true });
  const page = await context.newPage();
  await page.goto(address(url, ''));
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
    timeout: patience,
  });
  const at = ([x, y]) => [(x / 540) * phone.width, (y / 960) * phone.height];
  await page.mouse.click(...at([110, 605]));
  await measureFrames(page, 10);
  await page.mouse.click(...at([270, 740]));
  await measureFrames(page, 60);
  for (let i = 0; i < 5; ++i) {
    await page.mouse.click(...at([151, 864]));
    await measureFrames(page, 20);
  }
  await measureFrames(page, 60);
  const merge = await measureFrames(page, frameCount);
  await page.screenshot({ path: path.join(webFolder, '..', `web-bench-merge-dpr${dpr}.png`) });
  await context.close();
  return merge;
}

// The arena: the built-in player consents, buys, merges and fights; measured mid-fight.
async function measureArena(browser, url, dpr) {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: dpr, hasTouch: true });
  const page = await context.newPage();
  await page.goto(address(url, 'bot&seed=3'));
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
    timeout: patience,
  });
  await measureFrames(page, 900);
  const busy = await measureFrames(page, frameCount);
  await page.screenshot({ path: path.join(webFolder, '..', `web-bench-arena-dpr${dpr}.png`) });
  await context.close();
  return busy;
}

async function main() {
  const sizes = downloadSizes();
  console.log(`download: ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.gzip / 1e6).toFixed(2)} MB gzip`);
  const { server, url } = await serve(webFolder);
  const browser = await launch();
  try {
    for (const dpr of densities) {
      const merge = await measureMerge(browser, url, dpr);
      console.log(`DPR ${dpr}, merge phase, frame work: ${summary(merge.work)}`);
      console.log(`DPR ${dpr}, merge phase, frame gap:  ${summary(merge.gaps)}`);
      const busy = await measureArena(browser, url, dpr);
      console.log(`DPR ${dpr}, arena, frame work: ${summary(busy.work)}`);
      console.log(`DPR ${dpr}, arena, frame gap:  ${summary(busy.gaps)}`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
