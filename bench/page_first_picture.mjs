// Time to the first picture of t3g html's pages, run by hand (not a test): each page opened in a
// fresh tab of one headless Chromium (software WebGL) until its first frame is drawn, beside a
// whole `t3g render` of the same files, in alternating rounds so that both meet the same load.
//   node bench/page_first_picture.mjs T3G ROUNDS NAME PAGE FILE... [-- NAME PAGE FILE...]
// Prints each round and the medians, in milliseconds.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '..', 'tools', 'page', 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const [t3g, roundsText, ...rest] = process.argv.slice(2);
const rounds = Number(roundsText);
const scenes = [];
for (const word of rest) {
  if (word === '--' || scenes.length === 0) scenes.push({ files: [] });
  if (word === '--') continue;
  const scene = scenes[scenes.length - 1];
  if (!scene.name) scene.name = word;
  else if (!scene.page) scene.page = word;
  else scene.files.push(word);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kivo-page-bench-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args,
});

async function OpenPage(file) {
  const page = await browser.newPage();
  await page.setViewport({ width: 795, height: 567 });
  const start = Date.now();
  await page.goto(pathToFileURL(file).href, { timeout: 120000 });
  await page.waitForFunction(() => globalThis.kivoPage && (kivoPage.ready || kivoPage.error), {
    timeout: 120000,
    polling: 5,
  });
  const ms = Date.now() - start;
  const error = await page.evaluate(() => kivoPage.error);
  await page.close();
  if (error) throw new Error(error);
  return ms;
}

function Render(files) {
  const start = process.hrtime.bigint();
  execFileSync(t3g, ['render', '-o', path.join(work, 'render.png'), ...files]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
try {
  for (const scene of scenes) {
    const size = fs.statSync(scene.page).size;
    const times = { page: [], render: [] };
    for (let r = 1; r <= rounds; ++r) {
      times.page.push(await OpenPage(scene.page));
      times.render.push(Render(scene.files));
      console.log(
        `${scene.name} round ${r}: page ${times.page.at(-1)} ms, t3g render ` +
          `${times.render.at(-1).toFixed(0)} ms`,
      );
    }
    console.log(
      `${scene.name}: page ${size} bytes; first picture median ${median(times.page)} ms, ` +
        `t3g render median ${median(times.render).toFixed(0)} ms`,
    );
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
