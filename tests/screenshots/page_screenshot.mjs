// Draws docs/images/chest-page.png again: the example chest's page of `t3g html` in headless
// Chromium, drawer 1 out, seen from above after a drag. Run by hand (not a test):
//   KIVO_T3G=build/cli/t3g node tests/screenshots/page_screenshot.mjs docs/images/chest-page.png
// It needs Debian's chromium and puppeteer-core in tools/page (scripts/setup.sh installs both).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const require = createRequire(path.join(root, 'tools/page/node_modules/'));
const puppeteer = require('puppeteer-core');

const out = process.argv[2];
if (!out) {
  console.error('usage: page_screenshot.mjs OUTPUT.png');
  process.exit(2);
}
const t3g = process.env.KIVO_T3G || path.join(root, 'build/cli/t3g');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kivo-page-shot-'));
const page = path.join(work, 'chest.html');
execFileSync(t3g, ['html', '-o', page, path.join(root, 'resources/examples/chest.t3g')]);

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
const browser = await puppeteer.launch({
  executablePath: process.env.KIVO_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args,
  userDataDir: path.join(work, 'profile'),
});
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 795, height: 567 });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => globalThis.kivoPage && kivoPage.ready, { timeout: 20000 });
  await tab.keyboard.press('1');  // drawer 1 out: ten steps of 0.1 s
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await tab.mouse.move(400, 300);
  await tab.mouse.down();
  for (let step = 1; step <= 5; ++step) await tab.mouse.move(400 - 4 * step, 300 + 5 * step);
  await tab.mouse.up();
  await new Promise((resolve) => setTimeout(resolve, 300));
  await tab.screenshot({ path: out });
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
