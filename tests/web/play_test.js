// Plays the browser build in Debian's headless Chromium (SwiftShader's WebGL 2) as a player would:
// the consent dialog, the grid, two purchases by touch, one merge by mouse, a switch to another tab
// (the game pauses and saves), then a reload that must show the same grid and money; an offline
// reload from the worker's copy, a save exported and imported back, a new deploy taking over the
// cache, the safe area of a phone with a notch, and a second tab that starts when the first
// closes. Every check reads the page's own pixels, its log or its caches; the screenshots are
// kept for review.
//   node play_test.js WEB_FOLDER SCREENSHOT_FOLDER BUILD_FOLDER
// (BUILD_FOLDER: what the build made before publishing, from which the test makes a new deploy.)
// Needs playwright-core on NODE_PATH (scripts/web.sh test sets it up); no browser is downloaded.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');
const { decodePng } = require('./png');
const { linkedSite, nextDeploy, cacheOf } = require('./site');

const webFolder = path.resolve(process.argv[2] || 'build/web');
const shotFolder = path.resolve(process.argv[3] || 'build/web-test');
const builtFolder = path.resolve(process.argv[4] || 'build/web-cmake/out');
// Every wait is for something the page shows or says; this bounds each one.
const patience = 60000;

// Where the game's parts are on a 540 x 960 page (rows from the top), as the desktop's window
// tests measure them on the scenes.
const at = {
  consentBox: [110, 605],
  consentBoxEdge: [78, 605],
  ok: [270, 740],
  // The OK button's face, clear of its caption, and the panel beside the dialog's texts.
  okFace: [175, 712],
  panel: [45, 500],
  buyFood: [151, 864],
  slot: [[89, 570], [210, 570], [330, 570], [451, 570], [119, 308], [420, 308]],
  item: [[83, 550], [208, 550]],
  money: [455, 40],
  settings: [495, 115],
  aboutTab: [375, 235],
  exportSave: [165, 610],
  importSave: [375, 610],
  close: [270, 710],
};

function pixel(image, [x, y]) {
  const i = (y * image.width + x) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

// The mean of each channel over a square of `reach` pixels around `centre`.
function meanColour(image, centre, reach = 3) {
  const sum = [0, 0, 0];
  let n = 0;
  for (let dy = -reach; dy <= reach; ++dy) {
    for (let dx = -reach; dx <= reach; ++dx) {
      const p = pixel(image, [centre[0] + dx, centre[1] + dy]);
      for (let c = 0; c < 3; ++c) sum[c] += p[c];
      ++n;
    }
  }
  return sum.map((s) => s / n);
}

function distance(a, b) {
  return Math.max(...a.map((v, i) => Math.abs(v - b[i])));
}

// The colour of the consent OK, and of the green buttons, when they take presses.
function green([r, g, b]) {
  return g > r + 20 && g > b + 10;
}

// The consent dialog as a new player sees it: the box's white edge, unticked, and OK off: a
// grey of the dialog's blue, lighter than the panel behind it, and not green.
function consentShown(image) {
  const edge = meanColour(image, at.consentBoxEdge, 1);
  const [r, g, b] = meanColour(image, at.okFace);
  const panel = meanColour(image, at.panel);
  const offGrey = Math.abs(r - g) < 10 && b > g + 10 && !green([r, g, b]);
  return edge.every((c) => c > 200) && offGrey && [r, g, b].every((c, i) => c > panel[i] + 12);
}

// The grid's empty tiles are cream.
function creamy(image, where) {
  const [r, g, b] = meanColour(image, where);
  return r > 175 && g > 165 && b > 140;
}

// The mean difference of two pictures over a rectangle: the money label's digits.
function regionDifference(a, b, [cx, cy], halfWidth = 70, halfHeight = 18) {
  let total = 0;
  let n = 0;
  for (let y = cy - halfHeight; y <= cy + halfHeight; ++y) {
    for (let x = cx - halfWidth; x <= cx + halfWidth; ++x) {
      total += distance(pixel(a, [x, y]), pixel(b, [x, y]));
      ++n;
    }
  }
  return total / n;
}

test('a player consents, buys, merges and finds it all again after a reload', async (t) => {
  fs.rmSync(shotFolder, { recursive: true, force: true });
  fs.mkdirSync(shotFolder, { recursive: true });
  const site = linkedSite(webFolder);
  const { server, url } = await serve(site.link);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.kill();
    site.remove();
  });
  const context = await browser.newContext({
    viewport: { width: 540, height: 960 },
    hasTouch: true,
  });
  // The phone's vibrator, as the page sees it: every pulse is noted.
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (milliseconds) => window.vibrations.push(milliseconds) > 0;
  });
  const page = await context.newPage();
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));

  let shots = 0;
  async function look(name) {
    const buffer = await page.screenshot();
    fs.writeFileSync(path.join(shotFolder, `${++shots}-${name}.png`), buffer);
    return decodePng(buffer);
  }
  // Looks until `seen` holds for what the page shows; fails with the last picture kept.
  async function lookUntil(name, seen) {
    const deadline = Date.now() + patience;
    for (;;) {
      const image = decodePng(await page.screenshot());
      if (seen(image)) return look(name);
      if (Date.now() > deadline) {
        await look(`${name}-not-seen`);
        assert.fail(`waited ${patience / 1000} s for ${name}`);
      }
    }
  }
  // The game's frames run from the page's frame callback; waiting for frames of the page waits
  // for frames of the game.
  const frames = (n) =>
    page.evaluate(
      (count) =>
        new Promise((resolve) => {
          const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
          step(count);
        }),
      n,
    );
  // Headless Chromium keeps every page visible; the page is told as a tab switch would tell it.
  const setHidden = (hidden) =>
    page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      Object.defineProperty(document, 'visibilityState', {
        value: value ? 'hidden' : 'visible',
        configurable: true,
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  const started = () =>
    page.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });

  let fresh;
  await t.test('the consent dialog appears', async () => {
    await page.goto(url);
    await started();
    fresh = await lookUntil('consent', consentShown);
  });

  await t.test('a second tab says the game is open and waits', async () => {
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(
      () => document.getElementById('status').textContent.includes('already open'),
      null,
      { timeout: patience },
    );
    fs.writeFileSync(path.join(shotFolder, `${++shots}-second-tab.png`), await second.screenshot());
    assert.equal(await second.evaluate(() => Boolean(window.Module && Module.calledRun)), false);
    await second.close();
  });

  let grid;
  await t.test('ticking the box and OK lead to the grid', async () => {
    const before = meanColour(fresh, at.consentBox, 8);
    // Storage is asked to be kept at the first gesture, not before.
    assert.equal(await page.evaluate(() => Module.persistAsked), false);
    await page.touchscreen.tap(...at.consentBox);
    await page.waitForFunction(() => Module.persistAsked, null, { timeout: patience });
    // Browsers start sound only within a gesture: the first tap starts it.
    await page.waitForFunction(() => Module.soundState() === 'running', null, { timeout: patience });
    // The tick shows in the box, and OK comes on.
    await lookUntil(
      'ticked',
      (image) => distance(meanColour(image, at.consentBox, 8), before) > 20 && green(meanColour(image, at.okFace)),
    );
    await page.mouse.click(...at.ok);
    grid = await lookUntil('grid', (image) => at.slot.every((where) => creamy(image, where)));
  });

  let merged;
  let bought;
  await t.test('two purchases and one drag make a level-1 item', async () => {
    // What changed around a point since `reference` (the items are shaded models, not flat).
    const changed = (image, reference, where) => regionDifference(image, reference, where, 22, 22);
    // Taps: a touch must count once, not again as the mouse SDL makes of it.
    await page.touchscreen.tap(...at.buyFood);
    await lookUntil(
      'bought-one',
      (image) => changed(image, grid, at.item[0]) > 10 && changed(image, grid, at.item[1]) < 3,
    );
    await page.touchscreen.tap(...at.buyFood);
    bought = await lookUntil('bought-two', (image) => changed(image, grid, at.item[1]) > 10);
    assert.ok(changed(bought, grid, at.slot[2]) < 3, 'two taps bought two items, not more');

    const savesBefore = await page.evaluate(() => Module.storage.requested);
    const [from, to] = [at.slot[0], at.slot[1]];
    await page.mouse.move(...from);
    await page.mouse.down();
    await frames(3);
    await page.mouse.move((from[0] + to[0]) / 2, from[1], { steps: 4 });
    await frames(3);
    await page.mouse.move(...to, { steps: 4 });
    await frames(3);
    await page.mouse.up();
    merged = await lookUntil(
      'merged',
      (image) => changed(image, grid, at.item[0]) < 3 && changed(image, bought, at.item[1]) > 10,
    );
    // A merge is felt (the Vibration setting is on for a new player).
    assert.ok((await page.evaluate(() => window.vibrations)).includes(75), 'the merge vibrated');
    // Every grid change is saved, and the save is in IndexedDB before the test goes on: the
    // reload below cannot outrun it.
    const stored = (after) =>
      page.waitForFunction(
        (before) => {
          const s = Module.storage;
          return s.requested > before && s.stored === s.requested && !s.writing;
        },
        after,
        { timeout: patience },
      );
    await stored(savesBefore);
    // The player switches to another tab: the game pauses, which saves in the merge phase.
    const savesShown = await page.evaluate(() => Module.storage.requested);
    await setHidden(true);
    await stored(savesShown);
    await setHidden(false);
    assert.equal(await page.evaluate(() => Module.storage.failed), 0);
  });

  await t.test('a reload shows the item and the money', async () => {
    await page.reload();
    await started();
    const changed = (image, reference, where) => regionDifference(image, reference, where, 22, 22);
    const reloaded = await lookUntil(
      'reloaded',
      // The merged item where it was: neither an empty tile nor the level-0 item bought.
      (image) =>
        changed(image, grid, at.item[0]) < 3 &&
        changed(image, grid, at.item[1]) > 10 &&
        changed(image, bought, at.item[1]) > 10,
    );
    const keptMoney = regionDifference(reloaded, merged, at.money);
    const startingMoney = regionDifference(grid, merged, at.money);
    assert.ok(keptMoney < 4, `the money label differs from before the reload (${keptMoney})`);
    assert.ok(startingMoney > 4 * keptMoney + 2, 'the money label shows the money spent');
  });

  let offlineBought;
  const changed = (image, reference, where) => regionDifference(image, reference, where, 22, 22);
  // The merged item where it was: neither an empty tile nor the level-0 item bought.
  const showsMerged = (image) =>
    changed(image, grid, at.item[0]) < 3 &&
    changed(image, grid, at.item[1]) > 10 &&
    changed(image, bought, at.item[1]) > 10;
  await t.test('the worker keeps the game: an offline reload starts and plays', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: patience });
    const cache = cacheOf(webFolder);
    await page.waitForFunction(
      async (name) => (await caches.keys()).includes(name) && (await (await caches.open(name)).keys()).length >= 9,
      cache,
      { timeout: patience },
    );
    await context.setOffline(true);
    const fromNetwork = [];
    const record = (response) => {
      if (!response.fromServiceWorker()) fromNetwork.push(response.url());
    };
    page.on('response', record);
    await page.reload();
    await started();
    await lookUntil('offline-reloaded', showsMerged);
    page.off('response', record);
    assert.deepEqual(fromNetwork, [], 'every file came from the offline copy');
    // Play goes on offline: a purchase fills the free tile.
    await page.touchscreen.tap(...at.buyFood);
    offlineBought = await lookUntil('bought-offline', (image) => changed(image, grid, at.item[0]) > 10);
    await context.setOffline(false);
  });

  // Opens the settings panel's About page, where the save's buttons are.
  async function openAbout() {
    await page.touchscreen.tap(...at.settings);
    await frames(5);
    await page.touchscreen.tap(...at.aboutTab);
    await frames(5);
  }
  async function closeSettings() {
    await page.touchscreen.tap(...at.close);
    await frames(5);
  }
  const storedAfter = (before) =>
    page.waitForFunction(
      (count) => {
        const s = Module.storage;
        return s.requested > count && s.stored === s.requested && !s.writing;
      },
      before,
      { timeout: patience },
    );
  async function importFile(file) {
    await openAbout();
    const chooser = page.waitForEvent('filechooser', { timeout: patience });
    await page.touchscreen.tap(...at.importSave);
    await (await chooser).setFiles(file);
  }

  await t.test('a save exported to a file and imported back brings its game back', async () => {
    await openAbout();
    await look('about-page');
    const download = page.waitForEvent('download', { timeout: patience });
    await page.touchscreen.tap(...at.exportSave);
    const exported = path.join(shotFolder, 'exported-save.json');
    await (await download).saveAs(exported);
    const saved = JSON.parse(fs.readFileSync(exported, 'utf8'));
    // The levels are saved once the arena has been played; these three from the start.
    for (const name of ['save.sav', 'savesGDPR', 'savesPlayerStats']) {
      const bytes = Buffer.from(saved.files[name] || '', 'base64');
      // Every save starts with the serialisation header.
      assert.deepEqual([...bytes.subarray(0, 5)], [0, 1, 0, 0, 0], name);
    }
    await closeSettings();

    // The game moves on: another purchase fills the next tile.
    const savesBefore = await page.evaluate(() => Module.storage.requested);
    await page.touchscreen.tap(...at.buyFood);
    await lookUntil('bought-after-export', (image) => changed(image, grid, at.slot[2]) > 10);
    await storedAfter(savesBefore);

    // A damaged save is refused and changes nothing.
    const damaged = JSON.parse(JSON.stringify(saved));
    damaged.files.savesPlayerStats = Buffer.from(saved.files.savesPlayerStats, 'base64').subarray(0, 30).toString('base64');
    const damagedFile = path.join(shotFolder, 'damaged-save.json');
    fs.writeFileSync(damagedFile, JSON.stringify(damaged));
    await importFile(damagedFile);
    await page.waitForFunction(
      () => document.getElementById('status').textContent.includes('damaged'),
      null,
      { timeout: patience },
    );
    await closeSettings();
    // The items move a little as they idle: the tile is compared with its empty look.
    await lookUntil('damaged-import-refused', (image) => changed(image, grid, at.slot[2]) > 10);

    // The exported one is taken, and the page reloads to play it.
    await importFile(exported);
    await page.waitForEvent('load', { timeout: patience });
    await started();
    const back = await lookUntil('imported', (image) => changed(image, grid, at.slot[2]) < 3 &&
      changed(image, grid, at.item[0]) > 10);
    assert.ok(regionDifference(back, offlineBought, at.money) < 4, 'the money is as exported');
  });

  await t.test('a new deploy replaces the offline copy', async () => {
    const next = nextDeploy(site, builtFolder);
    site.pointAt(next.folder);
    await page.reload();
    await started();
    await page.waitForFunction(
      async (name) => {
        const names = (await caches.keys()).filter((n) => n.startsWith('munchfire-'));
        return names.length === 1 && names[0] === name && navigator.serviceWorker.controller !== null;
      },
      next.cache,
      { timeout: patience },
    );
    await page.reload();
    await started();
    const pageScript = await page.evaluate(() => [...document.scripts].map((s) => s.src).join(' '));
    const published = JSON.stringify(fs.readdirSync(next.folder));
    assert.ok(/page\.[0-9a-f]{12}\.js/.test(pageScript) && published.includes(pageScript.match(/page\.[0-9a-f]{12}\.js/)[0]),
      `the new page script runs (${pageScript})`);
    await lookUntil('after-update', (image) => changed(image, grid, at.slot[2]) < 3);
  });

  await t.test('the canvas follows the page and its pixel density; taps land where drawn', async () => {
    const dense = await browser.newContext({
      viewport: { width: 540, height: 960 },
      deviceScaleFactor: 2,
      hasTouch: true,
    });
    const phone = await dense.newPage();
    phone.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    phone.on('pageerror', (error) => errors.push(String(error)));
    await phone.goto(url);
    await phone.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });
    const canvasSize = () => phone.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(await canvasSize(), [1080, 1920]);
    const twice = ([x, y]) => [2 * x, 2 * y];
    const box = () => phone.screenshot().then((buffer) => meanColour(decodePng(buffer), twice(at.consentBox), 16));
    const before = await box();
    await phone.touchscreen.tap(...at.consentBox);
    const deadline = Date.now() + patience;
    while (distance(await box(), before) <= 20) {
      assert.ok(Date.now() < deadline, 'the tap did not tick the box');
    }
    fs.writeFileSync(path.join(shotFolder, `${++shots}-dense-ticked.png`), await phone.screenshot());
    await phone.setViewportSize({ width: 600, height: 800 });
    await phone.waitForFunction(() => Module.canvas.width === 1200 && Module.canvas.height === 1600, null, {
      timeout: patience,
    });
    await dense.close();
  });

  await t.test('an error thrown in the game reaches the page', async () => {
    // Exceptions work in WebAssembly too: a bad address is refused with the game's own message.
    const other = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const bad = await other.newPage();
    await bad.goto(`${url}?frames=ten`);
    await bad.waitForFunction(
      () => document.getElementById('status').textContent.includes('expects a number'),
      null,
      { timeout: patience },
    );
    await other.close();
  });

  await t.test('multisampled edges where the address asks for them: the page still draws', async () => {
    const other = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const sampled = await other.newPage();
    const lines = [];
    sampled.on('console', (message) => {
      lines.push(message.text());
      if (message.type() === 'error') errors.push(message.text());
    });
    sampled.on('pageerror', (error) => errors.push(String(error)));
    await sampled.goto(`${url}?msaa=4`);
    await sampled.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });
    let buffer;
    for (const deadline = Date.now() + patience; ; ) {
      buffer = await sampled.screenshot();
      if (consentShown(decodePng(buffer)) || Date.now() > deadline) break;
    }
    fs.writeFileSync(path.join(shotFolder, `${++shots}-consent-msaa4.png`), buffer);
    assert.ok(consentShown(decodePng(buffer)), 'the consent dialog is drawn');
    // Four samples, or the one line that says the browser refused them and the game went on.
    assert.ok(
      lines.some((line) => line.includes('4 samples per pixel') || line.includes('without multisampling')),
      lines.join('\n'),
    );
    await other.close();
  });

  await t.test('the renderer says whether it multisamples', async () => {
    assert.ok(
      log.some((line) => line.includes('samples per pixel') || line.includes('no multisampling')),
      'one line on multisampling',
    );
  });

  await t.test('the interface keeps inside the safe area of a phone with a notch and a home bar', async () => {
    // The lowest row of the consent dialog's OK button, along its middle column: the rows of
    // its face's colour as a new player sees it (off until the box is ticked). Its caption sits
    // higher, so the lowest such row is the button's lower edge.
    const okColour = meanColour(fresh, at.okFace);
    const lowestOk = (image) => {
      let lowest = -1;
      for (let y = 0; y < image.height; ++y) {
        if (distance(pixel(image, [at.ok[0], y]), okColour) < 6) lowest = y;
      }
      return lowest;
    };
    const bottomInset = 240;
    assert.ok(lowestOk(fresh) > fresh.height - bottomInset, 'without insets the button reaches lower');
    const notched = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
    const phone = await notched.newPage();
    const cdp = await notched.newCDPSession(phone);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: bottomInset, left: 0, right: 0 } });
    await phone.goto(url);
    await phone.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, { timeout: patience });
    let image;
    for (const deadline = Date.now() + patience; ; ) {
      image = decodePng(await phone.screenshot());
      if (lowestOk(image) >= 0 || Date.now() > deadline) break;
    }
    fs.writeFileSync(path.join(shotFolder, `${++shots}-safe-area.png`), await phone.screenshot());
    const lowest = lowestOk(image);
    assert.ok(lowest >= 0, 'the dialog is drawn');
    assert.ok(lowest < image.height - bottomInset, `the OK button reaches row ${lowest}, inside the home bar`);
    await notched.close();
  });

  await t.test('a tab that waits for the game starts it when the first tab closes', async () => {
    const waiting = await context.newPage();
    await waiting.goto(url);
    await waiting.waitForFunction(
      () => document.getElementById('status').textContent.includes('already open'),
      null,
      { timeout: patience },
    );
    await page.close();
    await waiting.waitForFunction(() => window.Module && Module.firstFrameAt !== null, null, {
      timeout: patience,
    });
  });

  await t.test('a browser without storage for pages is told so', async () => {
    const other = await browser.newContext({ viewport: { width: 540, height: 960 } });
    await other.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const bare = await other.newPage();
    await bare.goto(url);
    await bare.waitForFunction(
      () => document.getElementById('status').textContent.includes('needs storage'),
      null,
      { timeout: patience },
    );
    assert.equal(await bare.evaluate(() => Boolean(Module.calledRun)), false);
    await other.close();
  });

  await t.test('the console has no error', async () => {
    assert.ok(
      log.some((line) => line.startsWith('[info] first frame after')),
      'the game logged its first frame',
    );
    assert.deepEqual(errors, []);
  });
});
