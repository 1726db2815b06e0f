// Measures the browser build in headless Chromium on SwiftShader at 540 x 960: the time from the
// page's start to the first drawn frame, the download size, and the frame time of the merge phase
// (five items bought) and of a busy arena (the built-in player fighting). A measure, not a test.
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

function downloadSizes() {
  let raw = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(webFolder)) {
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

async function main() {
  const sizes = downloadSizes();
  console.log(`download: ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.gzip / 1e6).toFixed(2)} MB gzip`);
  const { server, url } = await serve(webFolder);
  const browser = await launch();
  try {
    // The merge phase, as a new player sees it after buying five items.
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });
    const start = await page.evaluate(() => ({
      firstFrame: Module.firstFrameAt,
      loaded: performance.getEntriesByType('navigation')[0].loadEventEnd,
    }));
    console.log(`page start to first drawn frame: ${start.firstFrame.toFixed(0)} ms`);
    await page.mouse.click(110, 605);
    await measureFrames(page, 10);
    await page.mouse.click(270, 740);
    await measureFrames(page, 60);
    for (let i = 0; i < 5; ++i) {
      await page.mouse.click(151, 864);
      await measureFrames(page, 20);
    }
    await measureFrames(page, 60);
    const merge = await measureFrames(page, frameCount);
    await page.screenshot({ path: path.join(webFolder, '..', 'web-bench-merge.png') });
    console.log(`merge phase, frame work: ${summary(merge.work)}`);
    console.log(`merge phase, frame gap:  ${summary(merge.gaps)}`);
    await context.close();

    // The arena: the built-in player consents, buys, merges and fights; measured mid-fight.
    const arena = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const fight = await arena.newPage();
    await fight.goto(`${url}?bot&seed=3`);
    await fight.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });
    await measureFrames(fight, 900);
    const busy = await measureFrames(fight, frameCount);
    await fight.screenshot({ path: path.join(webFolder, '..', 'web-bench-arena.png') });
    console.log(`arena, frame work: ${summary(busy.work)}`);
    console.log(`arena, frame gap:  ${summary(busy.gaps)}`);
    await arena.close();
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
