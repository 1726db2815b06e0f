// Measures a first visit of the browser build on a slow phone connection: everything the page
// downloads (bytes on the wire) and the time from navigation to the first drawn frame, with
// Chromium's network emulation at 1.6 Mbps down, 750 kbps up and 150 ms of latency and an empty
// cache. A measure, not a test.
//   node load.js WEB_FOLDER
// (`bash scripts/web.sh bench` sets up NODE_PATH and runs it.)
'use strict';
const path = require('path');
const { serve, launch } = require('../../tests/web/browser');

const webFolder = path.resolve(process.argv[2] || 'build/web');
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function firstVisit(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', slow4g);
  let wire = 0;
  cdp.on('Network.loadingFinished', (event) => { wire += event.encodedDataLength; });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
    timeout: 300000,
    polling: 100,
  });
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  await context.close();
  return { firstFrame, wire };
}

async function main() {
  const { server, url } = await serve(webFolder);
  const browser = await launch();
  try {
    const { firstFrame, wire } = await firstVisit(browser, url);
    console.log(`slow 4G first visit: ${(wire / 1e6).toFixed(2)} MB on the wire, first frame after ${(firstFrame / 1000).toFixed(1)} s`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
