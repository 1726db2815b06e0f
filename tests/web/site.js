// The site the browser test serves, behind a link that a test can point at a new deploy: the
// same build published again with one file changed, as the next release would be.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const publisher = path.join(__dirname, '..', '..', 'web', 'publish.py');

// A folder with a link `site` to `webFolder`; serve the link.
function linkedSite(webFolder) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'munchfire-site-'));
  const link = path.join(root, 'site');
  fs.symlinkSync(webFolder, link);
  return {
    root,
    link,
    pointAt(folder) {
      fs.unlinkSync(link);
      fs.symlinkSync(folder, link);
    },
    remove() {
      fs.rmSync(root, { recursive: true, force: true });
    },
  };
}

// Publishes the build in `builtFolder` again with its page script changed, into a new folder of
// `site`; returns that folder and the offline cache's name the new worker uses.
function nextDeploy(site, builtFolder) {
  const built = path.join(site.root, 'next-build');
  const folder = path.join(site.root, 'next-site');
  fs.cpSync(builtFolder, built, { recursive: true });
  fs.appendFileSync(path.join(built, 'page.js'), '\n// the next release\n');
  execFileSync('/usr/bin/python3', [publisher, built, folder]);
  return { folder, cache: cacheOf(folder) };
}

// The offline cache's name of the build in `webFolder`.
function cacheOf(webFolder) {
  const version = /var VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(webFolder, 'sw.js'), 'utf8'))[1];
  return `munchfire-${version}`;
}

module.exports = { linkedSite, nextDeploy, cacheOf };
