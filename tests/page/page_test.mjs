// The pages of `t3g html` in a real browser: Debian's chromium, headless with software WebGL,
// driven by puppeteer-core. Each page opens from a file:// URL with no request and no console
// error, its first picture covers what `t3g render` covers, and the chest's motion groups, turns
// and orbit answer the viewer's keys and the mouse.
//
//   node --test page_test.mjs   with KIVO_T3G, KIVO_EXAMPLES, KIVO_PAGE_TOOLS and KIVO_CHROMIUM
//   set.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

const t3g = process.env.KIVO_T3G;
const examples = process.env.KIVO_EXAMPLES;
const require = createRequire(path.join(process.env.KIVO_PAGE_TOOLS, 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

// The main window's start size, which `t3g render` draws at.
const Width = 795;
const Height = 567;
const StepMs = 100;
const Turn = (5 * Math.PI) / 180;

let browser;
let work;

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kivo-page-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
  ];
  // Chromium's sandbox needs a user other than root; CI runs as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: process.env.KIVO_CHROMIUM,
    headless: true,
    args,
    userDataDir: path.join(work, 'profile'),
  });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function T3g(args, options = {}) {
  return execFileSync(t3g, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

function MakePage(name, files, extra = []) {
  const out = path.join(work, name + '.html');
  T3g(['html', ...extra, '-o', out, ...files]);
  return out;
}

function Render(name, files, extra = []) {
  const out = path.join(work, name + '.png');
  T3g(['render', ...extra, '-o', out, ...files]);
  return out;
}

// Opens a page, records every request, console error and page error, and waits for its first
// picture.
async function Open(file) {
  const page = await browser.newPage();
  await page.setViewport({ width: Width, height: Height });
  const seen = { requests: [], errors: [] };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('console', (m) => {
    if (m.type() === 'error') seen.errors.push(m.text());
  });
  page.on('pageerror', (e) => seen.errors.push(e.message));
  const url = pathToFileURL(file).href;
  await page.goto(url);
  await page.waitForFunction(() => globalThis.kivoPage && (kivoPage.ready || kivoPage.error), {
    timeout: 20000,
  });
  const error = await page.evaluate(() => kivoPage.error);
  assert.equal(error, null, 'the scene was read');
  return { page, seen, url };
}

// The canvas as its pixels' lit mask (1 where any channel is above black) and their colours.
async function CanvasMask(page) {
  // A step or turn asks for its frame on the next animation frame: let any asked-for frame come.
  const url = await page.evaluate(async () => {
    for (let i = 0; i < 2; ++i) await new Promise((resolve) => requestAnimationFrame(resolve));
    return document.getElementById('view').toDataURL('image/png');
  });
  return MaskOf(url);
}

async function MaskOf(dataUrl) {
  const blank = await browser.newPage();
  try {
    return await blank.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, image.width, image.height);
      const mask = new Array(image.width * image.height);
      const rgb = new Array(3 * mask.length);
      for (let i = 0; i < mask.length; ++i) {
        mask[i] = data[4 * i] > 0 || data[4 * i + 1] > 0 || data[4 * i + 2] > 0 ? 1 : 0;
        for (let k = 0; k < 3; ++k) rgb[3 * i + k] = data[4 * i + k];
      }
      return { width: image.width, height: image.height, mask, rgb };
    }, dataUrl);
  } finally {
    await blank.close();
  }
}

async function PngMask(file) {
  return MaskOf('data:image/png;base64,' + fs.readFileSync(file).toString('base64'));
}

// How two lit masks differ: the pixels lit in one only, and the lit pixels of each. A pixel lit
// in one picture counts as matched where the other has a lit pixel within `reach`: lines and
// edges fall a pixel apart between two rasterisers.
function Compare(a, b, reach = 1) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  const near = (m, x, y) => {
    for (let dy = -reach; dy <= reach; ++dy)
      for (let dx = -reach; dx <= reach; ++dx) {
        const xx = x + dx;
        const yy = y + dy;
        if (xx >= 0 && yy >= 0 && xx < m.width && yy < m.height && m.mask[yy * m.width + xx])
          return true;
      }
    return false;
  };
  let onlyA = 0;
  let onlyB = 0;
  let litA = 0;
  let litB = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = y * a.width + x;
      litA += a.mask[i];
      litB += b.mask[i];
      if (a.mask[i] && !near(b, x, y)) ++onlyA;
      if (b.mask[i] && !near(a, x, y)) ++onlyB;
    }
  return { onlyA, onlyB, litA, litB };
}

// "Within a few pixels": every lit pixel of either picture has a lit pixel of the other within
// one pixel, but for a few.
const FewPixels = 8;
function AssertSameLitArea(page, render, what) {
  const d = Compare(page, render);
  if (process.env.KIVO_PAGE_SHOW) console.log(what, JSON.stringify(d));
  assert.ok(d.litA > 0, `${what}: the page shows something`);
  assert.ok(
    d.onlyA <= FewPixels && d.onlyB <= FewPixels,
    `${what}: lit in the page only ${d.onlyA}, in t3g render only ${d.onlyB} ` +
      `(lit ${d.litA} and ${d.litB})`,
  );
}

async function Positions(page) {
  return page.evaluate(() => ({ ...kivoPage.positions }));
}

// Waits until the page's motion state satisfies `done`; a loaded machine may take its time.
async function WaitFor(page, done, timeoutMs = 15000) {
  const start = Date.now();
  for (;;) {
    const p = await Positions(page);
    if (done(p)) return p;
    if (Date.now() - start > timeoutMs) assert.fail(`gave up waiting: ${JSON.stringify(p)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The positions that group g went through, step by step, and the page's record emptied.
async function StepsOf(page, g) {
  const steps = await page.evaluate(() => kivoPage.steps.splice(0));
  return {
    own: steps.filter(([group]) => group === g).map(([, position]) => position),
    others: steps.filter(([group]) => group !== g),
  };
}

const exampleNames = fs
  .readdirSync(examples)
  .filter((f) => f.endsWith('.t3g'))
  .sort();

describe('every example', () => {
  for (const name of exampleNames) {
    test(`${name}: opens alone, without error, lit where t3g render is`, async () => {
      const file = path.join(examples, name);
      const { page, seen, url } = await Open(MakePage(name, [file]));
      try {
        assert.deepEqual(seen.requests, [url], 'the page itself is the only request');
        assert.deepEqual(seen.errors, [], 'no console error');
        assert.equal(await page.title(), file);
        AssertSameLitArea(await CanvasMask(page), await PngMask(Render(name, [file])), name);
      } finally {
        await page.close();
      }
    });
  }
});

// The viewer draws points 2 pixels wide: a page of 1-pixel points would light a third of its
// area. (Lines stay 1 pixel wide in WebGL; the comparison above reaches over that.)
test('points are as wide as the viewer draws them', async () => {
  const file = path.join(examples, 'points.t3g');
  const { page } = await Open(MakePage('points-size', [file]));
  try {
    const d = Compare(await CanvasMask(page), await PngMask(Render('points-size', [file])));
    assert.ok(Math.abs(d.litA - d.litB) <= 0.35 * d.litB, `lit ${d.litA} against ${d.litB}`);
  } finally {
    await page.close();
  }
});

describe('the chest', () => {
  const chest = () => path.join(examples, 'chest.t3g');
  let page;
  let pageFile;

  before(async () => {
    pageFile = MakePage('chest-keys', [chest()]);
  });
  // Each test starts from a fresh page: the motion clock and the turns start at rest.
  async function Fresh() {
    if (page) await page.close();
    ({ page } = await Open(pageFile));
    return page;
  }
  after(async () => {
    if (page) await page.close();
  });

  test('key 1 brings drawer 1 out in ten steps and back', async () => {
    await Fresh();
    assert.deepEqual(await page.evaluate(() => kivoPage.groups), [1, 2, 3, 4, 5]);
    await page.keyboard.press('1');
    await WaitFor(page, (p) => p[1] === 10);
    const out = await StepsOf(page, 1);
    assert.deepEqual(out.own, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 'one step at a time');
    assert.deepEqual(out.others, [], 'the other groups rest');
    // Out, the picture is the viewer's after its ten steps.
    const render = Render('chest-out', [chest()], ['--motion', '1', '--frames', '10']);
    AssertSameLitArea(await CanvasMask(page), await PngMask(render), 'drawer 1 out');
    await page.keyboard.press('1');
    await WaitFor(page, (p) => p[1] === 0);
    assert.deepEqual((await StepsOf(page, 1)).own, [9, 8, 7, 6, 5, 4, 3, 2, 1, 0]);
    AssertSameLitArea(await CanvasMask(page), await PngMask(Render('chest', [chest()])), 'back');
  });

  test('a key during a run sends it back from where it stands', async () => {
    await Fresh();
    await page.keyboard.press('2');
    await WaitFor(page, (p) => p[2] >= 3);
    await page.keyboard.press('2');
    await WaitFor(page, (p) => p[2] === 0);
    // Out to where the key came, then straight back: as many steps each way.
    const steps = (await StepsOf(page, 2)).own;
    const turn = steps.indexOf(Math.max(...steps));
    assert.ok(steps[turn] < 10, `reversed before the end: ${steps}`);
    const out = steps.slice(0, turn + 1);
    const back = steps.slice(turn + 1);
    assert.deepEqual(out, out.map((_, i) => i + 1), String(steps));
    assert.deepEqual(back, out.slice(0, -1).reverse().concat([0]), String(steps));
  });

  test('Backspace moves every group', async () => {
    await Fresh();
    await page.keyboard.press('Backspace');
    await WaitFor(page, (p) => [1, 2, 3, 4, 5].every((g) => p[g] === 10));
    const every = [1, 2, 3, 4, 5].flatMap((g) => ['--motion', String(g)]);
    const render = Render('chest-all', [chest()], [...every, '--frames', '10']);
    AssertSameLitArea(await CanvasMask(page), await PngMask(render), 'every group out');
  });

  test('Space holds the picture still', async () => {
    await Fresh();
    await page.keyboard.press('3');
    await WaitFor(page, (p) => p[3] >= 2);
    await page.keyboard.press('Space');
    const before = await CanvasMask(page);  // after the frame of the last step, if one was due
    const held = await Positions(page);
    const frames = await page.evaluate(() => kivoPage.frames);
    await new Promise((resolve) => setTimeout(resolve, 4 * StepMs));
    assert.deepEqual(await Positions(page), held);
    assert.equal(await page.evaluate(() => kivoPage.frames), frames, 'nothing drawn');
    const still = Compare(before, await CanvasMask(page), 0);
    assert.equal(still.onlyA + still.onlyB, 0);
    await page.keyboard.press('Space');
    await WaitFor(page, (p) => p[3] === 10);
  });

  test('an arrow key turns the chest as the viewer does', async () => {
    // The table: the key, and the turn that t3g render makes of it.
    const cases = [
      { key: 'ArrowLeft', shift: false, render: ['--rotate-z', String(-Turn)] },
      { key: 'ArrowUp', shift: false, render: ['--rotate-x', String(Turn)] },
      { key: 'ArrowDown', shift: true, render: ['--rotate-x', String(-6 * Turn)] },
    ];
    for (const c of cases) {
      await Fresh();
      const start = await CanvasMask(page);
      if (c.shift) await page.keyboard.down('Shift');
      await page.keyboard.press(c.key);
      if (c.shift) await page.keyboard.up('Shift');
      await page.waitForFunction((n) => kivoPage.frames > n, {}, 1);
      const turned = await CanvasMask(page);
      const moved = Compare(start, turned, 0);
      assert.ok(moved.onlyA + moved.onlyB > 100, `${c.key} changed the picture`);
      const render = Render(`chest-${c.key}`, [chest()], c.render);
      AssertSameLitArea(turned, await PngMask(render), c.key);
    }
  });

  test('a drag orbits the view about the scene', async () => {
    await Fresh();
    const start = await page.evaluate(() => {
      const c = kivoPage.camera;
      return { x: c.position.x, y: c.position.y, z: c.position.z };
    });
    const before = await CanvasMask(page);
    await page.mouse.move(400, 300);
    await page.mouse.down();
    for (let x = 400; x <= 520; x += 20) await page.mouse.move(x, 300);
    await page.mouse.up();
    await page.waitForFunction((n) => kivoPage.frames > n, {}, 1);
    const end = await page.evaluate(() => {
      const c = kivoPage.camera;
      return { x: c.position.x, y: c.position.y, z: c.position.z };
    });
    assert.ok(Math.abs(end.x - start.x) > 10, `the camera went round: ${JSON.stringify(end)}`);
    // About a point of the scene: the distance to the scene's middle stays.
    const distance = await page.evaluate(() => {
      const c = kivoPage.camera;
      return [c.position.distanceTo(kivoPage.orbitTarget), kivoPage.startDistance];
    });
    assert.ok(Math.abs(distance[0] - distance[1]) < 1e-3 * distance[1], String(distance));
    const moved = Compare(before, await CanvasMask(page), 0);
    assert.ok(moved.onlyA + moved.onlyB > 100, 'the picture changed');
  });
});

describe('the other keys and controls', () => {
  const chest = () => path.join(examples, 'chest.t3g');
  const cube = () => path.join(examples, 'cube.t3g');

  async function Depths(page) {
    return page.evaluate(() => kivoPage.objects.map((o) => o.position.z));
  }
  async function PressWithShift(page, key, shift) {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
  }

  test('Page Up and Page Down move the objects as the viewer does', async () => {
    // At --scale F a scene unit is F in the page, and so are the steps.
    for (const scale of [1, 0.01]) {
      // Two objects, the second moved 100 away first, so that Page Down has a depth to tie to.
      const file = MakePage(`two-${scale}`, [chest(), cube()], ['--scale', String(scale)]);
      const { page } = await Open(file);
      try {
        const start = await Depths(page);
        assert.equal(start.length, 2);
        await page.evaluate((far) => {
          kivoPage.objects[1].position.z -= far;
        }, 100 * scale);
        // The table: the key, Shift, and each object's depth after it from the one before.
        const s = scale;
        const cases = [
          { key: 'PageUp', shift: false, after: ([a, b]) => [a - 5 * s, b - 5 * s] },
          { key: 'PageUp', shift: true, after: ([a, b]) => [a - 50 * s, b - 50 * s] },
          { key: 'PageDown', shift: false, after: ([a]) => [a + 5 * s, a + 5 * s] },
          { key: 'PageDown', shift: true, after: ([a]) => [a + 50 * s, a + 50 * s] },
        ];
        for (const c of cases) {
          const before = await Depths(page);
          await PressWithShift(page, c.key, c.shift);
          const got = await Depths(page);
          const want = c.after(before);
          for (let i = 0; i < 2; ++i)
            assert.ok(
              Math.abs(got[i] - want[i]) < 1e-3 * s,
              `scale ${s}, ${c.key} ${c.shift}: ${got} not ${want}`,
            );
        }
      } finally {
        await page.close();
      }
    }
  });

  test('F1 and ? show the help, Esc closes it', async () => {
    const { page } = await Open(MakePage('help', [chest()]));
    try {
      const shown = () => page.$eval('#help', (e) => !e.hidden);
      assert.equal(await shown(), false, 'hidden at first');
      const cases = [
        ['F1', true],
        ['F1', false],
        ['?', true],
        ['Escape', false],
      ];
      for (const [key, after] of cases) {
        await page.keyboard.press(key);
        assert.equal(await shown(), after, key);
      }
    } finally {
      await page.close();
    }
  });

  test('a button per motion group, and one for all', async () => {
    const { page } = await Open(MakePage('buttons', [chest()]));
    try {
      const labels = await page.$$eval('#buttons button', (b) => b.map((e) => e.textContent));
      assert.deepEqual(labels, ['1', '2', '3', '4', '5', 'All', '?']);
      await page.click('#buttons button:nth-child(4)');
      await WaitFor(page, (p) => p[4] === 10);
      assert.deepEqual((await StepsOf(page, 4)).others, []);
      await page.click('#buttons button:nth-child(6)');
      await WaitFor(page, (p) => p[4] === 0 && [1, 2, 3, 5].every((g) => p[g] === 10));
    } finally {
      await page.close();
    }
  });

  test('L switches between the headlight and the scene\'s lights', async () => {
    for (const [extra, startsWith] of [
      [[], 'head'],
      [['--lights'], 'file'],
    ]) {
      const { page } = await Open(MakePage('lights-' + startsWith, [chest()], extra));
      try {
        const lights = () =>
          page.evaluate(() => {
            const on = [];
            kivoPage.camera.parent.traverse((n) => {
              if (n.isLight && n.visible) on.push(n.parent === kivoPage.camera ? 'head' : 'file');
            });
            return on;
          });
        assert.deepEqual(await lights(), [startsWith]);
        const before = await page.evaluate(() => kivoPage.frames);
        await page.keyboard.press('l');
        await page.waitForFunction((n) => kivoPage.frames > n, {}, before);
        assert.deepEqual(await lights(), [startsWith === 'head' ? 'file' : 'head']);
      } finally {
        await page.close();
      }
    }
  });

  test('the wheel zooms and a finger orbits', async () => {
    const { page } = await Open(MakePage('touch', [chest()]));
    try {
      await page.setViewport({ width: Width, height: Height, hasTouch: true });
      const distance = () =>
        page.evaluate(() => kivoPage.camera.position.distanceTo(kivoPage.orbitTarget));
      const camera = () =>
        page.evaluate(() => kivoPage.camera.position.toArray().map((v) => Math.round(v)));
      const far = await distance();
      await page.mouse.move(400, 300);
      await page.mouse.wheel({ deltaY: -300 });
      await page.waitForFunction(
        (d) => kivoPage.camera.position.distanceTo(kivoPage.orbitTarget) < d - 1,
        {},
        far,
      );
      const start = await camera();
      await page.touchscreen.touchStart(400, 300);
      for (let x = 400; x <= 500; x += 20) await page.touchscreen.touchMove(x, 300);
      await page.touchscreen.touchEnd();
      const moved = await camera();
      assert.notDeepEqual(moved, start, 'the finger turned the view');
    } finally {
      await page.close();
    }
  });
});

test('a hostile file name stays text', async () => {
  // "</script><b>x.t3g": a folder "<" holding "script><b>x.t3g", given as one relative path.
  const folder = path.join(work, 'hostile');
  fs.mkdirSync(path.join(folder, '<'), { recursive: true });
  fs.copyFileSync(path.join(examples, 'cube.t3g'), path.join(folder, '<', 'script><b>x.t3g'));
  const name = '</script><b>x.t3g';
  const out = path.join(work, 'hostile.html');
  T3g(['html', '-o', out, name], { cwd: folder });
  const { page, seen } = await Open(out);
  try {
    assert.deepEqual(seen.errors, []);
    assert.equal(await page.title(), name);
    assert.equal(await page.$eval('#names', (e) => e.textContent), name);
    assert.equal(await page.$$eval('b', (e) => e.length), 0, 'no element made of the name');
    assert.equal(await page.$$eval('script', (e) => e.length), 3, 'no script made of it either');
  } finally {
    await page.close();
  }
});

// The colours example's sixteen flat faces, each drawn unlit (its glTF base colour alone, as a
// glTF viewer's unlit mode shows it), must show the viewer's colour: the colour table's value
// times the start material's diffuse factor (0.9), within a few levels. The glTF factors are
// linear and the page encodes its output as sRGB, so this holds only when the export decodes
// the viewer's colours from sRGB.
const ColourTable = [
  [0, 0, 0], [0, 0, 0.5], [0, 0.5, 0], [0, 0.5, 0.5], [0.5, 0, 0], [0.5, 0, 0.5], [0.5, 0.5, 0],
  [0.5, 0.5, 0.5], [0.1, 0.1, 0.1], [0.1, 0.1, 1], [0.1, 1, 0.1], [0.1, 1, 1], [1, 0.1, 0.1],
  [1, 0.1, 1], [1, 1, 0.1], [1, 1, 1],
];
const StartDiffuseFactor = 0.9;
test("the colours example's unlit faces show the viewer's sixteen colours", async () => {
  const file = path.join(examples, 'colours.t3g');
  const { page } = await Open(MakePage('colours-faces', [file]));
  try {
    // Each polygon's middle on the screen and its material's name ("colour N"), every face
    // drawn unlit in its base colour.
    const faces = await page.evaluate(() => {
      const K = globalThis.KivoThree;
      const found = [];
      const unlit = new Set();
      for (const object of kivoPage.objects)
        object.traverse((node) => {
          if (!node.isMesh || node.isLine || node.isPoints) return;
          // Unlit: the base colour as the emission of a face that reflects nothing.
          if (!unlit.has(node.material)) {
            node.material.emissive.copy(node.material.color);
            node.material.color.setRGB(0, 0, 0);
            unlit.add(node.material);
          }
          node.geometry.computeBoundingBox();
          const middle = node.geometry.boundingBox.getCenter(new K.Vector3());
          node.localToWorld(middle).project(kivoPage.camera);
          const canvas = document.getElementById('view');
          found.push({
            colour: node.material.name,
            x: Math.round(((middle.x + 1) / 2) * canvas.width),
            y: Math.round(((1 - middle.y) / 2) * canvas.height),
          });
        });
      window.dispatchEvent(new Event('resize'));  // draws again
      return found;
    });
    assert.equal(faces.length, 16);
    const shown = await CanvasMask(page);
    for (const f of faces) {
      const at = 3 * (f.y * shown.width + f.x);
      const got = shown.rgb.slice(at, at + 3);
      const table = ColourTable[Number(/^colour (\d+)$/.exec(f.colour)[1])];
      const want = table.map((v) => Math.round(255 * v * StartDiffuseFactor));
      for (let k = 0; k < 3; ++k)
        assert.ok(
          Math.abs(got[k] - want[k]) <= 3,
          `${f.colour}: ${got} where the viewer shows ${want}`,
        );
    }
  } finally {
    await page.close();
  }
});
