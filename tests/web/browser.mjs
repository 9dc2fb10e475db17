// browser.mjs -- the browser build played in Debian's headless Chromium over
// the DevTools protocol: the browser, the page's own window.Ruvo, keys as
// the player presses them, the picture compared with the Linux build's, and
// everything the page writes to its console.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const SKIPPED = 77; // what ctest counts as a skipped test

// Without the driver the scenarios cannot run here: skipped, saying why, as
// without Chromium.
function requireDriver() {
  try {
    require.resolve('puppeteer-core');
  } catch {
    console.log('puppeteer-core is not installed: run npm ci in tests/web');
    process.exit(SKIPPED);
  }
  return require('puppeteer-core');
}
const puppeteer = requireDriver();

export const CHROMIUM = process.env.RUVO_CHROMIUM || '/usr/bin/chromium';
export const SCREEN_W = 640;
export const SCREEN_H = 480;

// The game polls its keys once a frame and reads one buffered key a frame:
// a tap lasts a few frames and the next waits for the game to take it, as
// the Linux scenarios press them through xdotool.
const KEY_TAP_MILLIS = 60;
const KEY_SETTLE_MILLIS = 250;
// Longest wait for one answer from the page: a page whose game waits
// without yielding to the browser never answers again.
const PAGE_ANSWER_MILLIS = 20000;
const POLL_MILLIS = 100;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
  // WebGL and compositing without a GPU, both through Chromium's software
  // renderer (which newer versions no longer fall back to of their own
  // accord): compositing in software instead would read the WebGL canvas
  // back every frame, and say so in the console.
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
];

// Starts Chromium headless with a profile of its own, fresh unless one is
// given (a browser closed and started again keeps its storage).
// moreFlags go after the usual ones.
export async function launchBrowser(userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-chromium-')), moreFlags = []) {
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: [...CHROMIUM_FLAGS, ...moreFlags],
    protocolTimeout: PAGE_ANSWER_MILLIS,
  });
  browser.userDataDir = userDataDir;
  return browser;
}

// What runs in the page before its own scripts: the test's helpers that
// compare the game's picture with a reference without carrying it out.
function installPageHelpers() {
  const refs = {};
  window.__ruvoTest = {
    // A reference picture, R-high 565 words, sent once as base64.
    addRef(name, base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      refs[name] = new Uint16Array(bytes.buffer);
    },
    // Root mean square error over the three channels of the game's picture
    // against a reference, both at the game's own 5-6-5 precision, in 0..255;
    // the boxes of skip, [top, bottom] rows or [top, bottom, left, right]
    // pixels inclusive, are left out.
    async rmse(name, skip) {
      const ref = refs[name];
      const rgba = await window.Ruvo.grab();
      const skipped = (x, y) =>
        skip.some(([top, bottom, left = 0, right = 639]) => y >= top && y <= bottom && x >= left && x <= right);
      let sum = 0;
      let count = 0;
      for (let i = 0, p = 0; i < ref.length; i++, p += 4) {
        if (skipped(i % 640, Math.floor(i / 640))) continue;
        count++;
        const w = ref[i];
        const dr = ((rgba[p] >> 3) - (w >> 11)) * 8.226; // 255 / 31
        const dg = ((rgba[p + 1] >> 2) - ((w >> 5) & 63)) * 4.048; // 255 / 63
        const db = ((rgba[p + 2] >> 3) - (w & 31)) * 8.226;
        sum += dr * dr + dg * dg + db * db;
      }
      return Math.sqrt(sum / (3 * count));
    },
    // The largest and the mean difference of a channel between a PNG
    // screenshot (base64) and the game's picture scaled to its size by the
    // sharp filter, worked out exactly: blown up by whole pixels, the seams
    // blended linearly.
    async compareScaled(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [image.width, image.height];
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const shot = context.getImageData(0, 0, image.width, image.height).data;
      const taps = (source, scaled) => {
        const whole = Math.max(1, Math.floor(scaled / source));
        const last = source * whole - 1;
        return Array.from({ length: scaled }, (_, o) => {
          const at = ((o + 0.5) * source * whole) / scaled - 0.5;
          const j = Math.max(0, Math.floor(at));
          const [a, b] = [Math.floor(j / whole), Math.floor(Math.min(j + 1, last) / whole)];
          return { a, b, w: at < 0 || a === b ? 0 : at - j };
        });
      };
      const picture = await window.Ruvo.grab();
      const [across, down] = [taps(640, image.width), taps(480, image.height)];
      const value = (x, y, c) => picture[(y * 640 + x) * 4 + c];
      let max = 0;
      let sum = 0;
      for (let y = 0; y < image.height; y++) {
        const v = down[y];
        for (let x = 0; x < image.width; x++) {
          const h = across[x];
          for (let c = 0; c < 3; c++) {
            const top = value(h.a, v.a, c) * (1 - h.w) + value(h.b, v.a, c) * h.w;
            const bottom = value(h.a, v.b, c) * (1 - h.w) + value(h.b, v.b, c) * h.w;
            const d = Math.abs(shot[(y * image.width + x) * 4 + c] - (top * (1 - v.w) + bottom * v.w));
            max = Math.max(max, d);
            sum += d;
          }
        }
      }
      return { max, mean: sum / (3 * image.width * image.height) };
    },
    // The game's picture as a PNG data URL, for people to look at.
    async png() {
      const rgba = await window.Ruvo.grab();
      const canvas = document.createElement('canvas');
      canvas.width = 640;
      canvas.height = 480;
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), 640, 480), 0, 0);
      return canvas.toDataURL('image/png');
    },
  };
}

// One page of the game in a browser, with what it logged.
export class RuvoPage {
  constructor(browser, page, base, options) {
    this.browser = browser;
    this.page = page;
    this.base = base;
    this.refDir = options.refDir;
    this.shotDir = options.shotDir;
    this.errors = []; // console errors, page errors and failed requests
    this.warnings = []; // console warnings, the browser's own among them
    this.sentRefs = new Set();
  }

  // Opens the game at base (the served folder's address) with an optional
  // query; options: refDir (the Linux references), shotDir (the pictures
  // saved), beforeScripts (a function run in the page before its own),
  // viewport (a whole puppeteer viewport) or width and height (800x600).
  static async open(browser, base, query = '', options = {}) {
    const page = await browser.newPage();
    await page.setViewport(options.viewport || { width: options.width || 800, height: options.height || 600 });
    await page.evaluateOnNewDocument(installPageHelpers);
    if (options.beforeScripts) await page.evaluateOnNewDocument(options.beforeScripts);
    const ruvo = new RuvoPage(browser, page, base, options);
    page.on('console', (m) => {
      if (m.type() === 'error') ruvo.errors.push(`console: ${m.text()}`);
      if (m.type() === 'warn' || m.type() === 'warning') ruvo.warnings.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => ruvo.errors.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => ruvo.errors.push(`request failed: ${r.url()}`));
    await ruvo.goto(query);
    return ruvo;
  }

  async goto(query = '') {
    this.sentRefs.clear();
    await this.page.goto(this.base + 'index.html' + query, { waitUntil: 'load' });
  }

  async reload() {
    this.sentRefs.clear();
    await this.page.reload({ waitUntil: 'load' });
  }

  // Evaluates fn in the page; a page that does not answer in time is a game
  // that stopped yielding to the browser.
  async eval(fn, ...args) {
    try {
      return await this.page.evaluate(fn, ...args);
    } catch (e) {
      if (/timed out/i.test(e.message)) throw new Error('the page stopped answering: a wait that does not yield');
      throw e;
    }
  }

  ruvo(field) {
    return this.eval((f) => (window.Ruvo ? window.Ruvo[f] : undefined), field);
  }

  // Waits until pred(value of window.Ruvo's field) holds; throws after ms.
  async waitFor(what, fn, ms = 60000, ...args) {
    const deadline = Date.now() + ms;
    let last;
    while (Date.now() < deadline) {
      last = await this.eval(fn, ...args);
      if (last) return last;
      await sleep(POLL_MILLIS);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  // Waits for the game to run and draw its first frame.
  async waitRunning() {
    await this.waitFor('the game to run', () => window.Ruvo && window.Ruvo.state === 'running' && window.Ruvo.frames > 0);
  }

  // Presses and releases a key by its DOM code (ArrowUp, Space, Enter...).
  async press(code, settleMs = KEY_SETTLE_MILLIS) {
    await this.hold(code, KEY_TAP_MILLIS);
    await sleep(settleMs);
  }

  async hold(code, ms) {
    await this.page.keyboard.down(code);
    await sleep(ms);
    await this.page.keyboard.up(code);
  }

  async sendRef(name) {
    if (this.sentRefs.has(name)) return;
    const base64 = fs.readFileSync(path.join(this.refDir, name + '.565')).toString('base64');
    await this.eval((n, b) => window.__ruvoTest.addRef(n, b), name, base64);
    this.sentRefs.add(name);
  }

  // The difference between the game's picture now and the Linux build's at
  // the step of that name, leaving out the boxes of skip.
  async rmse(name, skip = []) {
    await this.sendRef(name);
    return this.eval((n, boxes) => window.__ruvoTest.rmse(n, boxes), name, skip);
  }

  // Waits until the picture is within limit of the Linux build's at that
  // step; saves the closest picture seen as <shotDir>/web-<name>.png.
  // Returns the best difference seen, below limit when the step was reached.
  async waitForPicture(name, limit, skip = [], ms = 30000) {
    const deadline = Date.now() + ms;
    let best = Infinity;
    let bestPng = null;
    do {
      const rmse = await this.rmse(name, skip);
      if (rmse < best) {
        best = rmse;
        bestPng = await this.png();
      }
      if (best < limit) break;
      await sleep(POLL_MILLIS);
    } while (Date.now() < deadline);
    this.savePng('web-' + name, bestPng);
    return best;
  }

  png() {
    return this.eval(() => window.__ruvoTest.png());
  }

  savePng(name, url) {
    if (!this.shotDir) return;
    fs.mkdirSync(this.shotDir, { recursive: true });
    fs.writeFileSync(path.join(this.shotDir, name + '.png'), Buffer.from(url.split(',')[1], 'base64'));
  }

  // The game's own count of saves synced to storage.
  saved() {
    return this.ruvo('saved');
  }
}
