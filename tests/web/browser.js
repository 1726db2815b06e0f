// What the browser test and the browser benchmark share: the page server on 127.0.0.1 and
// Debian's Chromium drawing WebGL 2 through SwiftShader. No browser is downloaded.
'use strict';
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');

// Starts the page server on a free port and resolves to it and its address.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, 'serve.py'), folder, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    server.stdout.once('data', (line) => resolve({ server, url: line.toString().trim() }));
  });
}

function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

module.exports = { serve, launch };
