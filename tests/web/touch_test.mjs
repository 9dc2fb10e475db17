// touch_test.mjs -- the browser build played with fingers alone on a phone's
// screen, held sideways and held upright, touches sent over the DevTools
// protocol: from the boot log through the title menu, a new game, a walk on
// the d-pad, a pick-up, the map, saving, a download and a load of the slot,
// abandoning and quitting. The d-pad's arrows point the way the droid goes,
// the controls and the page's sentences leave the droid and the status panel
// in view, the upright page wastes no band of the screen and does not move at
// the first touch, the page neither scrolls nor zooms, a finger lifted
// anywhere lets its arrow go, and a player on the keyboard never sees a
// control.
// Run: node touch_test.mjs [folder of the browser build], by default
// $RUVO_WEB_DIR or build/web; the page's screenshots in play go to
// $RUVO_WEB_SHOTS when it is set. Exit 0 when every check passed, 1 when one
// failed, 77 when the test cannot run here.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './server.mjs';
import { CHROMIUM, SCREEN_W, SCREEN_H, launchBrowser, RuvoPage, sleep } from './browser.mjs';

const SKIPPED = 77;
const PHONES = [
  { name: 'sideways', width: 844, height: 390 },
  { name: 'upright', width: 390, height: 844 },
];
const MIN_CONTROL = 48; // CSS px: a fingertip
// What no control may hide, in the game's picture: the droid's cell, which
// the playfield always draws at the centre, and the status panel with its
// pockets and fuel gauge along the bottom.
const DROID_CELL = { x: 280, y: 160, width: 80, height: 100 };
const PANEL = { x: 0, y: 366, width: SCREEN_W, height: 108 };
const SCREENSHOT_TRIES = 3;
// The game's menu rows, by the top of their letters.
const MENU_Y = { 'NEW GAME': 130, CONTINUE: 130, 'SAVE GAME': 215, 'HOW TO PLAY': 215, 'LOAD GAME': 300, ABANDON: 385, QUIT: 385 };
const MENU_LETTERS = 30; // a tap this far below the top of an entry's letters
// Steps of a walk: the d-pad's arrow, and the cell it leads to.
const STEPS = { up: [0, -1], right: [1, 0], down: [0, 1], left: [-1, 0] };
const DIRECTIONS = ['up', 'right', 'down', 'left']; // the game's order
// Where the isometric playfield draws the next column and the next row of
// the planet: right and down, and left and down.
const COLUMN_ON_PICTURE = [40, 20], ROW_ON_PICTURE = [-40, 20];
const MAX_BAND = 24; // CSS px of black between the upright page's parts
const DOWNLOAD_NAME = /^ruvo-save-(\d{4})-(\d\d)-(\d\d)-(\d\d)(\d\d)\.sav$/;
const DOWNLOAD_MILLIS = 20000;
const CLOCK_SLACK_MILLIS = 120000; // a download's minute against the test's clock
const UPRIGHT_NOTE = /sideways/;
const TAP_MILLIS = 60;
const FRAMES_TO_TAKE_A_KEY = 4;
const HOLD_MILLIS = 120; // a move lasts 500
const MOVE_MILLIS = 800; // a move lasts half a second
const TURN_MILLIS = 300;
const MESSAGE_TICKS = 380; // a message's letters fly for 360 ticks
const SCREEN_WAIT_MILLIS = 20000;
const SLOT = '/ruvo/savegame';
const SETTINGS = '/ruvo/settings';
// Slot layout: a header of three words, two words a cell, then the block.
const SLOT_HEADER_WORDS = 3;
const WORD_DROID_X = 0, WORD_DROID_Y = 1, WORD_PACES = 4, WORD_POCKET = 6;
const CELL_EMPTY = 0;
const PICK_UPS = [3, 5, 7, 8, 9, 10]; // key, fuel, chip, object, refuel, return

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'PASS' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
  return ok;
}

function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(SKIPPED);
}

// Fingers on the page's screen, as the phone reports them: every event
// lists the fingers still down.
class Fingers {
  constructor(ruvo, session) {
    this.ruvo = ruvo;
    this.session = session;
    this.down = new Map();
    this.nextId = 1;
  }

  static async on(ruvo) {
    return new Fingers(ruvo, await ruvo.page.target().createCDPSession());
  }

  send(type) {
    return this.session.send('Input.dispatchTouchEvent', { type, touchPoints: [...this.down.values()] });
  }

  async put(x, y) {
    const id = this.nextId++;
    this.down.set(id, { x, y, id });
    await this.send('touchStart');
    return id;
  }

  async slide(id, x, y) {
    this.down.set(id, { x, y, id });
    await this.send('touchMove');
  }

  async lift(id) {
    this.down.delete(id);
    await this.send('touchEnd');
  }

  // Waits for the game to draw a few frames and its clock to run a few
  // ticks: it reads a key a frame, and a loaded machine may keep it from
  // drawing for a while.
  async frames(count) {
    const from = await this.ruvo.eval(() => ({ frames: window.Ruvo.frames, ticks: window.Ruvo.ticks }));
    await this.ruvo.waitFor('the game to draw', (f, t) => window.Ruvo.state !== 'running' || (window.Ruvo.frames >= f && window.Ruvo.ticks >= t),
      SCREEN_WAIT_MILLIS, from.frames + count, from.ticks + count);
  }

  async tap(x, y, settleMs = TURN_MILLIS) {
    const id = await this.put(x, y);
    await sleep(TAP_MILLIS);
    await this.lift(id);
    await this.frames(FRAMES_TO_TAKE_A_KEY);
    await sleep(settleMs);
  }

  // A finger kept down until the game has drawn a few frames with it, and
  // lifted long before a move ends: one cell.
  async hold(point) {
    const from = await this.ruvo.ruvo('frames');
    const id = await this.put(point.x, point.y);
    await sleep(HOLD_MILLIS);
    await this.ruvo.waitFor('the game to draw', (f) => window.Ruvo.frames >= f, SCREEN_WAIT_MILLIS, from + FRAMES_TO_TAKE_A_KEY);
    await this.lift(id);
  }

  // The centre of an on-screen button, by the key it presses.
  control(key) {
    return this.ruvo.eval((k) => {
      const r = document.querySelector(`#touch-controls [data-key="${k}"]`).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, key);
  }

  async press(key, settleMs = TURN_MILLIS) {
    const at = await this.control(key);
    await this.tap(at.x, at.y, settleMs);
  }

  // A tap on row y of the game's picture, at column x, across its middle
  // unless given.
  async tapPicture(y, settleMs = TURN_MILLIS, x = SCREEN_W / 2) {
    const pic = await this.ruvo.eval(() => window.Ruvo.layout());
    await this.tap(pic.x + ((x + 0.5) * pic.width) / SCREEN_W, pic.y + ((y + 0.5) * pic.height) / SCREEN_H, settleMs);
  }

  async chooseMenuEntry(entry, settleMs = TURN_MILLIS) {
    await this.tapPicture(MENU_Y[entry] + MENU_LETTERS, settleMs);
  }
}

// --- the game's picture.
// The game's picture, RGBA, carried out of the page as one base64 string.
async function picture(ruvo) {
  const base64 = await ruvo.eval(async () => {
    const rgba = await window.Ruvo.grab();
    let text = '';
    for (let i = 0; i < rgba.length; i += 0x8000) text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

function pixel(rgba, x, y) {
  const p = 4 * (y * SCREEN_W + x);
  return [rgba[p], rgba[p + 1], rgba[p + 2]];
}

function near(rgb, want, tolerance = 24) {
  return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

// Play with the panel slid all the way in: the second pocket's box is red,
// its top at row 370, and the selected first one pale yellow.
function isPlaying(rgba) {
  return near(pixel(rgba, 95, 420), [255, 0, 0]) && near(pixel(rgba, 135, 370), [255, 0, 0]) &&
    near(pixel(rgba, 5, 420), [255, 255, 127]);
}

// The panel's pace counter, which counts each step at its end.
function paceCounter(rgba) {
  const rows = [];
  for (let y = 450; y < 458; y++) rows.push(rgba.slice(4 * (y * SCREEN_W + 555), 4 * (y * SCREEN_W + 600)).join());
  return rows.join();
}

// The map's title, "MAP" in pale yellow at its top left.
function isMapOpen(rgba) {
  let count = 0;
  for (let y = 10; y < 18; y++) for (let x = 12; x < 36; x++) if (near(pixel(rgba, x, y), [255, 255, 127], 8)) count++;
  return count > 10;
}

// The open map's prompt along its top right, in green: the keyboard's "M OR
// ESC: BACK TO PLAY" ends 12 pixels from the right edge and starts at x 452;
// the touch screen's words start eight letters or more left of that.
const MAP_PROMPT = { y: 10, height: 8, keyboardLeft: 452, touchLonger: 8 * 8 };
function mapPromptLeft(rgba) {
  for (let x = 0; x < SCREEN_W; x++)
    for (let y = MAP_PROMPT.y; y < MAP_PROMPT.y + MAP_PROMPT.height; y++)
      if (x > 100 && near(pixel(rgba, x, y), [0, 255, 0], 8)) return x;
  return SCREEN_W;
}

// The game-over screen: "Your life support systems have failed" in yellow.
function isGameOver(rgba) {
  let count = 0;
  for (let y = 300; y < 308; y++) for (let x = 172; x < 468; x++) if (near(pixel(rgba, x, y), [255, 255, 0], 8)) count++;
  return count > 100;
}

// The panel's selected pocket: its box pale yellow, the others red.
function selectedPocket(rgba) {
  for (let k = 0; k < 5; k++) if (near(pixel(rgba, 5 + 90 * k, 420), [255, 255, 127])) return k;
  return -1;
}

async function waitForPicture(ruvo, what, test) {
  const deadline = Date.now() + SCREEN_WAIT_MILLIS;
  while (Date.now() < deadline) {
    if (test(await picture(ruvo))) return true;
    await sleep(100);
  }
  return check(false, `the picture shows ${what}`);
}

// The boot log once it waits for a key: its white prompt along the bottom.
// A key pressed before the game reads the keyboard is lost, as it would be
// to a player pressing before the prompt.
const BOOT_PROMPT_ROWS = { y: 470, height: 8 };
async function waitForBootPrompt(ruvo) {
  await ruvo.waitRunning();
  return waitForPicture(ruvo, "the boot log's prompt", (rgba) => {
    for (let y = BOOT_PROMPT_ROWS.y; y < BOOT_PROMPT_ROWS.y + BOOT_PROMPT_ROWS.height; y++)
      for (let x = 0; x < SCREEN_W; x++) if (near(pixel(rgba, x, y), [255, 255, 255], 8)) return true;
    return false;
  });
}

// The title's hint line, "Press <ESC> for menu" as the keyboard reads it.
const HINT_ROWS = { y: 443, height: 12 };
function hintRows(rgba) {
  return rgba.slice(4 * HINT_ROWS.y * SCREEN_W, 4 * (HINT_ROWS.y + HINT_ROWS.height) * SCREEN_W).join();
}

// The hint's yellow letters stand in their rows only once the intro has
// brought the title all the way in.
function showsHint(rgba) {
  for (let y = HINT_ROWS.y; y < HINT_ROWS.y + HINT_ROWS.height; y++)
    for (let x = 0; x < SCREEN_W; x++) if (near(pixel(rgba, x, y), [255, 255, 0], 8)) return true;
  return false;
}

// The hint once the intro has brought the title in: its letters shown and
// the whole picture the same in two looks (an intro can stall on a frame
// while a busy machine holds the game back).
async function settledHint(ruvo) {
  const deadline = Date.now() + SCREEN_WAIT_MILLIS;
  let last = await picture(ruvo);
  while (Date.now() < deadline) {
    await sleep(TURN_MILLIS);
    const now = await picture(ruvo);
    if (showsHint(now) && now.equals(last)) return hintRows(now);
    last = now;
  }
  check(false, "the picture shows the title's hint");
  return null;
}
let keyboardHint = null; // as the keyboard player saw it

// --- the save slot, as the game wrote it to the browser's storage.
async function readSlot(ruvo) {
  const bytes = await ruvo.eval((p) => Array.from(window.FS.readFile(p)), SLOT);
  const words = [];
  for (let i = 0; i + 4 <= bytes.length; i += 4) words.push(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
  const width = words[1], height = words[2];
  const cells = words.slice(SLOT_HEADER_WORDS, SLOT_HEADER_WORDS + 2 * width * height);
  const block = words.slice(SLOT_HEADER_WORDS + 2 * width * height);
  const type = (c, r) => (c < 0 || r < 0 || c >= width || r >= height ? CELL_EMPTY : cells[2 * (c + r * width)]);
  return { width, height, block, type };
}

// The shortest walk over free floor from the droid to a cell beside an
// item: the arrows of the walk, and the arrow that faces the item.
function planWalkToItem(slot) {
  const start = [slot.block[WORD_DROID_X], slot.block[WORD_DROID_Y]];
  const from = new Map([[start.join(), null]]);
  const queue = [start];
  while (queue.length) {
    const at = queue.shift();
    for (const dir of DIRECTIONS) {
      const next = [at[0] + STEPS[dir][0], at[1] + STEPS[dir][1]];
      if (from.has(next.join())) continue;
      if (PICK_UPS.includes(slot.type(...next))) {
        const walk = [];
        for (let step = from.get(at.join()); step; step = from.get(step.at.join())) walk.unshift(step.dir);
        return { walk, face: dir, item: slot.type(...next) };
      }
      if (slot.type(...next) === CELL_EMPTY && next[0] >= 0 && next[1] >= 0 && next[0] < slot.width && next[1] < slot.height) {
        from.set(next.join(), { at, dir });
        queue.push(next);
      }
    }
  }
  return null;
}

async function save(ruvo, fingers) {
  const saved = await ruvo.saved();
  await fingers.press('menu');
  await fingers.chooseMenuEntry('SAVE GAME');
  const deadline = Date.now() + SCREEN_WAIT_MILLIS;
  while ((await ruvo.saved()) === saved && Date.now() < deadline) await sleep(100);
  check((await ruvo.saved()) > saved, 'SAVE GAME, tapped, stores the slot');
  await waitForPicture(ruvo, 'play after the save', isPlaying); // the menu closed
  return readSlot(ruvo);
}

// --- the controls on the page.
async function controlRects(ruvo) {
  return ruvo.eval(() =>
    Array.from(document.querySelectorAll('#touch-controls .touch-control'), (e) => {
      const r = e.getBoundingClientRect();
      return { key: e.dataset.key, x: r.x, y: r.y, width: r.width, height: r.height };
    }),
  );
}

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

function onPage(pic, r) {
  const s = pic.height / SCREEN_H;
  return { x: pic.x + r.x * s, y: pic.y + r.y * s, width: r.width * s, height: r.height * s };
}

// Every control is a fingertip wide, on the screen, and off the droid's
// cell and the panel.
async function checkControlsClear(ruvo, phone) {
  const rects = await controlRects(ruvo);
  const pic = await ruvo.eval(() => window.Ruvo.layout());
  check(rects.length === 12, `${phone.name}: the d-pad's four arrows and eight actions are shown`);
  const tools = await ruvo.eval(() => Array.from(document.querySelectorAll('#tools button'))
    .map((b) => b.getBoundingClientRect()).filter((b) => b.width > 0)
    .map((b) => ({ x: b.x, y: b.y, width: b.width, height: b.height })));
  check(tools.length > 0 && rects.every((r) => tools.every((t) => !overlaps(r, t))),
    `${phone.name}: the controls leave the page's own buttons free (${JSON.stringify(tools)})`);
  if (phone.width > phone.height) {
    check(pic.y === 0 && pic.height === phone.height, `${phone.name}: the picture fills the height (${JSON.stringify(pic)})`);
    check(rects.every((r) => r.x + r.width <= pic.x || r.x >= pic.x + pic.width), `${phone.name}: the controls stand beside the picture`);
  } else {
    check(pic.y === 0 && pic.width <= phone.width, `${phone.name}: the picture stands at the top (${JSON.stringify(pic)})`);
    check(rects.every((r) => r.y >= pic.y + pic.height), `${phone.name}: the controls stand under the picture`);
  }
  for (const r of rects) {
    check(r.width >= MIN_CONTROL && r.height >= MIN_CONTROL, `${phone.name}: ${r.key} is ${r.width}x${r.height} px, at least ${MIN_CONTROL}`);
    check(r.x >= 0 && r.y >= 0 && r.x + r.width <= phone.width && r.y + r.height <= phone.height, `${phone.name}: ${r.key} lies on the screen`);
    for (const [name, keep] of [['droid', DROID_CELL], ['panel', PANEL]])
      check(!overlaps(r, onPage(pic, keep)), `${phone.name}: ${r.key} leaves the ${name} in view`);
  }
}

// The page's screenshot against the canvas's own pixels over the droid's
// cell and the panel: the share of pixels that differ in each.
async function measureScreenshot(ruvo, phone, label) {
  const pic = await ruvo.eval(() => window.Ruvo.layout());
  // Kept in the page: carried out, the pixels would take the protocol longer than a busy machine allows.
  await ruvo.eval(() => {
    window.__ownBefore = window.__screenPixels();
  });
  const png = await ruvo.page.screenshot({ encoding: 'base64' });
  if (process.env.RUVO_WEB_SHOTS) {
    fs.mkdirSync(process.env.RUVO_WEB_SHOTS, { recursive: true });
    fs.writeFileSync(path.join(process.env.RUVO_WEB_SHOTS, `touch-${phone.name}${label}.png`), Buffer.from(png, 'base64'));
  }
  return ruvo.eval(
    async (base64, keeps, pic) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const page = document.createElement('canvas');
      page.width = image.width;
      page.height = image.height;
      const context = page.getContext('2d');
      context.drawImage(image, 0, 0);
      const before = window.__ownBefore, own = window.__screenPixels();
      const ratio = own.width / pic.width, s = pic.height / 480;
      const shot = context.getImageData(Math.round(pic.x), Math.round(pic.y), Math.ceil(pic.width), Math.ceil(pic.height));
      return keeps.map((k) => {
        const x0 = Math.ceil(k.x * s), y0 = Math.ceil(k.y * s), x1 = Math.floor((k.x + k.width) * s), y1 = Math.floor((k.y + k.height) * s);
        let differ = 0, all = 0;
        for (let y = y0; y < Math.min(y1, shot.height); y++)
          for (let x = x0; x < Math.min(x1, shot.width); x++) {
            const p = 4 * (y * shot.width + x), q = 4 * (Math.floor(y * ratio) * own.width + Math.floor(x * ratio));
            const distance = (a, i, b, j) => Math.abs(a[i] - b[j]) + Math.abs(a[i + 1] - b[j + 1]) + Math.abs(a[i + 2] - b[j + 2]);
            // Pixels the game changed around the screenshot do not count.
            if (distance(before.data, q, own.data, q) > 0) continue;
            all++;
            if (distance(shot.data, p, own.data, q) > 60) differ++;
          }
        return differ / all;
      });
    },
    png,
    [DROID_CELL, PANEL],
    pic,
  );
}

// A control drawn over the droid's cell or the panel, even half transparent,
// shows in every screenshot; the droid's own animation can cycle back to the
// same frame between the two reads of the canvas and show in one only, so
// the best of a few screenshots is judged.
async function checkScreenshotClear(ruvo, phone, label = '') {
  let differing = [1, 1];
  for (let i = 0; i < SCREENSHOT_TRIES && Math.max(...differing) >= 0.02; i++) {
    const shot = await measureScreenshot(ruvo, phone, label);
    differing = differing.map((d, k) => Math.min(d, shot[k]));
  }
  check(differing[0] < 0.02, `${phone.name}${label}: the screenshot shows the droid's cell uncovered (${(100 * differing[0]).toFixed(1)}% differs)`);
  check(differing[1] < 0.02, `${phone.name}${label}: the screenshot shows the panel uncovered (${(100 * differing[1]).toFixed(1)}% differs)`);
}

// --- run in the page before its scripts: the key events the game receives
// are logged, and the canvas's own pixels read.
function installTouchHelpers() {
  // A WebGL canvas keeps its pixels only until the page is drawn: the page
  // redraws it (a resize at the same size) and it is copied in the same task.
  window.__screenPixels = () => {
    const screen = document.getElementById('screen');
    window.dispatchEvent(new Event('resize'));
    const copy = document.createElement('canvas');
    [copy.width, copy.height] = [screen.width, screen.height];
    const context = copy.getContext('2d');
    context.drawImage(screen, 0, 0);
    return context.getImageData(0, 0, screen.width, screen.height);
  };
  window.__touchKeys = [];
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, (e) => window.__touchKeys.push(`${type} ${e.code}`), true);
  // Every sentence the page shows, as it shows it.
  window.__said = [];
  document.addEventListener('DOMContentLoaded', () => {
    const message = document.getElementById('message');
    let shown = null;
    new MutationObserver(() => {
      const now = message.hidden ? null : message.textContent;
      if (now !== null && now !== shown) window.__said.push(now);
      shown = now;
    }).observe(message, { attributes: true, childList: true, characterData: true, subtree: true });
  });
}

async function takeKeys(ruvo) {
  return ruvo.eval(() => window.__touchKeys.splice(0));
}

function heldAfter(keys) {
  const held = new Set();
  for (const k of keys) {
    const [type, code] = k.split(' ');
    if (type === 'keydown') held.add(code);
    else held.delete(code);
  }
  return [...held];
}

// The d-pad: a finger sliding from one arrow to the next turns, a finger
// slid off lets go, and a finger lifted beside the d-pad lets its arrow go.
async function checkDpadFingers(ruvo, fingers, phone) {
  const box = await ruvo.eval(() => {
    const r = document.getElementById('touch-dpad').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const up = await fingers.control('up'), right = await fingers.control('right');
  await takeKeys(ruvo);
  let id = await fingers.put(up.x, up.y);
  await fingers.slide(id, right.x, right.y);
  const sliding = await takeKeys(ruvo);
  check(JSON.stringify(sliding) === JSON.stringify(['keydown ArrowUp', 'keyup ArrowUp', 'keydown ArrowRight']),
    `${phone.name}: a finger sliding from Up to Right turns (${sliding.join(', ')})`);
  // Lifted just beside the d-pad, still pointing right.
  await fingers.slide(id, box.x + box.width + 4, right.y);
  await fingers.lift(id);
  const lifted = await takeKeys(ruvo);
  check(JSON.stringify(lifted) === JSON.stringify(['keyup ArrowRight']), `${phone.name}: a finger lifted beside the d-pad lets Right go (${lifted.join(', ')})`);
  // Slid far off onto the picture, the finger still down.
  id = await fingers.put(up.x, up.y);
  const pic = await ruvo.eval(() => window.Ruvo.layout());
  await fingers.slide(id, pic.x + pic.width / 2, pic.y + pic.height / 2);
  const off = await takeKeys(ruvo);
  check(heldAfter(off).length === 0, `${phone.name}: a finger slid off the d-pad holds no arrow (${off.join(', ')})`);
  await fingers.lift(id);
  await sleep(MOVE_MILLIS * 2);
  check(heldAfter(await takeKeys(ruvo)).length === 0, `${phone.name}: no key is left held`);
}

// GRID turns the floor grid on and off again, as the settings the game
// keeps in the browser's storage say.
async function checkGridButton(ruvo, fingers, phone) {
  const grid = () => ruvo.eval((p) => { try { return window.FS.readFile(p, { encoding: 'utf8' }); } catch (e) { return ''; } }, SETTINGS);
  const before = await grid();
  const seen = [];
  for (let i = 0; i < 2; i++) {
    await fingers.press('grid');
    seen.push(await grid());
  }
  check(/GRID 1/.test(seen[0]) && /GRID 0/.test(seen[1]) && !/GRID 1/.test(before),
    `${phone.name}: GRID turns the floor grid on, then off (${JSON.stringify([before, ...seen])})`);
}

// A tap on the third pocket drawn in the panel selects it, and one on the
// first goes back.
async function checkPocketTap(ruvo, fingers, phone) {
  for (const k of [2, 0]) {
    await fingers.tapPicture(420, TURN_MILLIS, 45 + 90 * k);
    check(await waitForPicture(ruvo, `pocket ${k + 1} selected`, (rgba) => selectedPocket(rgba) === k),
      `${phone.name}: a tap on pocket ${k + 1} in the panel selects it`);
  }
}

// The player taps USE again and again as the abandoned game's fuel runs
// out: the taps that come as GAME OVER appears, and in its first second,
// leave it on screen.
async function useAsTheFuelRunsOut(ruvo, fingers, phone) {
  const deadline = Date.now() + SCREEN_WAIT_MILLIS;
  let over = false;
  while (!over && Date.now() < deadline) {
    await fingers.press('use', 0);
    over = isGameOver(await picture(ruvo));
  }
  await fingers.press('use', 0);
  check(over && isGameOver(await picture(ruvo)), `${phone.name}: USE tapped as the fuel runs out leaves GAME OVER on screen`);
}

// The page stays put under a swipe, a pinch and a double tap.
async function checkPageStill(ruvo, fingers, phone) {
  const pic = await ruvo.eval(() => window.Ruvo.layout());
  const cx = pic.x + pic.width / 2, top = pic.y + 8;
  const id = await fingers.put(cx, top);
  for (let dy = 20; dy <= 200; dy += 20) await fingers.slide(id, cx, top + dy);
  await fingers.lift(id);
  const a = await fingers.put(cx - 20, top + 60), b = await fingers.put(cx + 20, top + 60);
  for (let d = 30; d <= 120; d += 30) {
    await fingers.slide(a, cx - d, top + 60);
    await fingers.slide(b, cx + d, top + 60);
  }
  await fingers.lift(a);
  await fingers.lift(b);
  await fingers.tap(cx, top + 100, 40);
  await fingers.tap(cx, top + 100, 500);
  const view = await ruvo.eval(() => ({ scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY,
    vx: window.visualViewport.offsetLeft, vy: window.visualViewport.offsetTop, selected: String(window.getSelection()) }));
  check(view.scale === 1 && view.x === 0 && view.y === 0 && view.vx === 0 && view.vy === 0,
    `${phone.name}: no scroll or zoom under a swipe, a pinch and a double tap (${JSON.stringify(view)})`);
  check(view.selected === '', `${phone.name}: no text selected`);
}

// --- the upright page, the d-pad's ways, the slot's file and the sentences.
function plainRect(r) {
  return { x: r.x, y: r.y, width: r.width, height: r.height };
}

// Held upright, the picture, the page's buttons and the controls follow one
// another down the screen with no wide band of black between them.
async function checkUprightBands(ruvo, phone) {
  const parts = await ruvo.eval(() =>
    [document.getElementById('screen'), ...document.querySelectorAll('#tools button'),
      document.getElementById('touch-dpad'), document.getElementById('touch-actions')]
      .map((e) => e.getBoundingClientRect()).filter((r) => r.width > 0).map((r) => ({ y: r.y, height: r.height })),
  );
  parts.sort((a, b) => a.y - b.y);
  let bottom = parts[0].y + parts[0].height, widest = 0;
  for (const part of parts.slice(1)) {
    widest = Math.max(widest, part.y - bottom);
    bottom = Math.max(bottom, part.y + part.height);
  }
  check(parts.length >= 4 && widest <= MAX_BAND,
    `${phone.name}: no band of more than ${MAX_BAND} px between the picture, the page's buttons and the controls (${widest.toFixed(1)} px)`);
}

// The way an arrow of the d-pad points on the page, from the d-pad's centre.
function arrowWay(ruvo, dir) {
  return ruvo.eval((k) => {
    const centre = (e) => {
      const r = e.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    };
    const pad = centre(document.getElementById('touch-dpad'));
    const arrow = centre(document.querySelector(`#touch-dpad [data-key="${k}"]`));
    return [arrow[0] - pad[0], arrow[1] - pad[1]];
  }, dir);
}

// The way a step on the planet goes on the picture.
function stepOnPicture(dx, dy) {
  return [0, 1].map((i) => dx * COLUMN_ON_PICTURE[i] + dy * ROW_ON_PICTURE[i]);
}

// One cell on the d-pad's arrow, seen through the pace counter.
async function step(ruvo, fingers, dir) {
  const paces = paceCounter(await picture(ruvo));
  await fingers.hold(await fingers.control(dir));
  await waitForPicture(ruvo, `the pace counter after a step ${dir}`, (rgba) => paceCounter(rgba) !== paces);
}

// The sentence the page shows now: its text and close button, or null.
function shownSentence(ruvo) {
  return ruvo.eval(() => {
    const message = document.getElementById('message'), close = message.querySelector('.message-close');
    const plain = (r) => ({ x: r.x, y: r.y, width: r.width, height: r.height });
    return message.hidden ? null
      : { text: message.textContent, box: plain(message.getBoundingClientRect()), close: close && plain(close.getBoundingClientRect()) };
  });
}

// Upright, the first walk brings a note to turn the phone sideways, which
// its close button takes away; sideways no such note comes.
async function checkUprightNote(ruvo, fingers, phone) {
  const note = await shownSentence(ruvo);
  const noted = note !== null && UPRIGHT_NOTE.test(note.text);
  if (phone.width > phone.height) {
    check(!noted, `${phone.name}: no note to turn the phone`);
    return;
  }
  if (!check(noted && note.close, `${phone.name}: the first walk suggests turning the phone, with a close button (${JSON.stringify(note)})`)) return;
  await fingers.tap(note.close.x + note.close.width / 2, note.close.y + note.close.height / 2);
  check((await shownSentence(ruvo)) === null, `${phone.name}: the note's close button takes it away`);
}

// The sentence shown stands off the droid's cell, the panel and every
// control, with a close button a finger can reach on the screen.
async function checkSentenceClear(ruvo, phone) {
  const sentence = await shownSentence(ruvo);
  if (!check(sentence !== null, `${phone.name}: a sentence is shown`)) return;
  const pic = await ruvo.eval(() => window.Ruvo.layout());
  for (const [name, keep] of [['droid', DROID_CELL], ['panel', PANEL]])
    check(!overlaps(sentence.box, onPage(pic, keep)), `${phone.name}: the sentence leaves the ${name} in view (${JSON.stringify(sentence.box)})`);
  check((await controlRects(ruvo)).every((r) => !overlaps(sentence.box, r)), `${phone.name}: the sentence leaves the controls free`);
  const c = sentence.close;
  check(c && c.width >= 24 && c.height >= 24 && c.x >= 0 && c.y >= 0 && c.x + c.width <= phone.width && c.y + c.height <= phone.height,
    `${phone.name}: the sentence has a close button on the screen (${JSON.stringify(c)})`);
}

// A finger on one of the page's own buttons, unfolding them first where
// they are folded.
async function tapTool(ruvo, fingers, id) {
  const centre = (selector) => ruvo.eval((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return r.width > 0 ? { x: r.x + r.width / 2, y: r.y + r.height / 2 } : null;
  }, selector);
  if (!(await centre('#' + id))) {
    const open = await centre('#tools-open');
    await fingers.tap(open.x, open.y);
  }
  const at = await centre('#' + id);
  await fingers.tap(at.x, at.y);
}

// "Download save", tapped: the file's name and where its bytes were written,
// or null when no download finished.
async function download(ruvo, fingers) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-download-'));
  const cdp = await ruvo.browser.target().createCDPSession();
  let name = '';
  const done = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadWillBegin', (e) => (name = e.suggestedFilename));
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve(e.guid);
      if (e.state === 'canceled') reject(new Error('the download was cancelled'));
    });
  });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true });
  await tapTool(ruvo, fingers, 'download-save');
  const guid = await Promise.race([done, sleep(DOWNLOAD_MILLIS).then(() => null)]);
  await cdp.detach();
  if (!guid) return null;
  const file = path.join(dir, path.basename(name) || 'unnamed');
  fs.renameSync(path.join(dir, guid), file);
  return { name, file };
}

// The slot downloaded and loaded again by taps: the file is named for when
// it was taken and holds the slot byte for byte; the sentence that says the
// slot took it covers nothing of the game's, and goes once the game goes
// on with LOAD GAME.
async function checkSlotFile(ruvo, fingers, phone) {
  const slot = Buffer.from(await ruvo.eval((p) => Array.from(window.FS.readFile(p)), SLOT));
  const got = await download(ruvo, fingers);
  if (!check(got !== null, `${phone.name}: "Download save", tapped, gives a file`)) return;
  const m = DOWNLOAD_NAME.exec(got.name);
  const taken = m && new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5]);
  check(m && Math.abs(taken - Date.now()) < CLOCK_SLACK_MILLIS, `${phone.name}: the download is named for when it was taken (${got.name})`);
  check(fs.readFileSync(got.file).equals(slot), `${phone.name}: the download is the slot byte for byte`);

  const [chooser] = await Promise.all([ruvo.page.waitForFileChooser({ timeout: SCREEN_WAIT_MILLIS }), tapTool(ruvo, fingers, 'load-save')]);
  await chooser.accept([got.file]);
  const said = await ruvo.waitFor('the slot to take the file', () => {
    const message = document.getElementById('message');
    return !message.hidden && /now holds/.test(message.textContent) && message.textContent;
  }, SCREEN_WAIT_MILLIS).catch((e) => e.message);
  check(said.includes(got.name), `${phone.name}: "Load a save file…", tapped, puts the file in the slot ("${said}")`);
  await checkSentenceClear(ruvo, phone);
  await checkScreenshotClear(ruvo, phone, '-sentence');
  await fingers.press('menu');
  await fingers.chooseMenuEntry('LOAD GAME');
  check(await waitForPicture(ruvo, 'play after LOAD GAME', isPlaying), `${phone.name}: LOAD GAME, tapped, plays the loaded slot`);
  const gone = await ruvo.waitFor('the sentence to go', () => document.getElementById('message').hidden, SCREEN_WAIT_MILLIS).catch(() => false);
  check(gone, `${phone.name}: the sentence goes once the game goes on`);
}

async function playWithFingers(browser, base, phone) {
  const viewport = { width: phone.width, height: phone.height, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  const ruvo = await RuvoPage.open(browser, base, '?nosound', { ...phone, viewport, beforeScripts: installTouchHelpers });
  await waitForBootPrompt(ruvo);
  const fingers = await Fingers.on(ruvo);
  check(!(await ruvo.eval(() => document.getElementById('touch-controls'))), `${phone.name}: no control before the first touch`);
  const untouched = await ruvo.eval(() => ({ pic: window.Ruvo.layout(), play: document.getElementById('click-to-play').textContent }));
  check(untouched.play === 'Tap to play', `${phone.name}: a screen with fingers only is asked for a tap ("${untouched.play}")`);
  if (phone.width < phone.height) check(untouched.pic.y === 0, `${phone.name}: the picture stands at the top before the first touch`);

  await fingers.tapPicture(SCREEN_H / 2, 0); // the boot log
  check((await settledHint(ruvo)) !== keyboardHint, `${phone.name}: after a touch the title's hint names the on-screen button`);
  await ruvo.press('KeyA'); // a real keyboard's key, which the title ignores
  check(await waitForPicture(ruvo, "the keyboard's hint", (rgba) => hintRows(rgba) === keyboardHint),
    `${phone.name}: a real key names the keys again`);
  await fingers.tapPicture(SCREEN_H / 2); // the title opens its menu
  await fingers.chooseMenuEntry('NEW GAME');
  if (!(await waitForPicture(ruvo, 'play', isPlaying))) return ruvo;
  check(true, `${phone.name}: taps pass the boot log, open the title's menu and choose NEW GAME`);
  await checkControlsClear(ruvo, phone);
  const touched = await ruvo.eval(() => window.Ruvo.layout());
  check(JSON.stringify(touched) === JSON.stringify(untouched.pic),
    `${phone.name}: the picture stays where it stood before the first touch (${JSON.stringify(untouched.pic)}, ${JSON.stringify(touched)})`);
  if (phone.width < phone.height) await checkUprightBands(ruvo, phone);
  // The screenshot once the flying letters of "WELCOME" have gone.
  const ticks = await ruvo.ruvo('ticks');
  await ruvo.waitFor('the welcome to end', (t) => window.Ruvo.ticks >= t, SCREEN_WAIT_MILLIS, ticks + MESSAGE_TICKS);
  await checkScreenshotClear(ruvo, phone);

  const start = await save(ruvo, fingers);
  const plan = planWalkToItem(start);
  if (!check(plan !== null && plan.walk.length > 0, `${phone.name}: the level has an item a walk away`)) return ruvo;
  // The first step, read back from the slot, goes the way its arrow points.
  const first = plan.walk[0], way = await arrowWay(ruvo, first);
  await step(ruvo, fingers, first);
  await checkUprightNote(ruvo, fingers, phone);
  const stepped = await save(ruvo, fingers);
  const went = stepOnPicture(stepped.block[WORD_DROID_X] - start.block[WORD_DROID_X], stepped.block[WORD_DROID_Y] - start.block[WORD_DROID_Y]);
  check(went.every((v, i) => v !== 0 && Math.sign(v) === Math.sign(way[i])),
    `${phone.name}: the arrow ${first}, pointing (${way.map((v) => v.toFixed(1))}) on the page, walks the droid (${went}) on the picture`);
  for (const dir of plan.walk.slice(1)) await step(ruvo, fingers, dir);
  await fingers.hold(await fingers.control(plan.face)); // blocked: only turns
  await sleep(TURN_MILLIS);
  await fingers.press('pickup');
  await fingers.press('map');
  check(await waitForPicture(ruvo, 'the map', isMapOpen), `${phone.name}: MAP opens the map`);
  const promptLeft = mapPromptLeft(await picture(ruvo));
  check(promptLeft < MAP_PROMPT.keyboardLeft - MAP_PROMPT.touchLonger,
    `${phone.name}: after a touch the map's prompt names the taps that close it (it starts at x ${promptLeft})`);
  await fingers.tapPicture(SCREEN_H / 2); // a tap closes it
  check(await waitForPicture(ruvo, 'play again', (rgba) => !isMapOpen(rgba)), `${phone.name}: a tap on the map closes it`);
  await checkGridButton(ruvo, fingers, phone);
  const carrying = await save(ruvo, fingers);
  const col = start.block[WORD_DROID_X] + plan.walk.reduce((s, d) => s + STEPS[d][0], 0);
  const row = start.block[WORD_DROID_Y] + plan.walk.reduce((s, d) => s + STEPS[d][1], 0);
  check(carrying.block[WORD_DROID_X] === col && carrying.block[WORD_DROID_Y] === row && carrying.block[WORD_PACES] === plan.walk.length,
    `${phone.name}: the d-pad walked the droid ${plan.walk.length} cells (${plan.walk.join(' ')})`);
  check(carrying.block[WORD_POCKET] === plan.item, `${phone.name}: PICK UP took the item into the first pocket`);
  await checkSlotFile(ruvo, fingers, phone);

  // The phone locked: the game menu opens over the game.
  await ruvo.eval(() => window.dispatchEvent(new Event('blur')));
  check(await waitForPicture(ruvo, 'the game menu', (rgba) => !isPlaying(rgba)), `${phone.name}: a page that loses the screen opens the game menu`);
  await ruvo.eval(() => window.dispatchEvent(new Event('focus')));
  await fingers.chooseMenuEntry('CONTINUE');
  check(await waitForPicture(ruvo, 'play', isPlaying), `${phone.name}: CONTINUE, tapped, goes back to the game`);

  await checkDpadFingers(ruvo, fingers, phone);
  await checkPageStill(ruvo, fingers, phone);
  const notes = (await ruvo.eval(() => window.__said)).filter((t) => UPRIGHT_NOTE.test(t));
  check(notes.length === (phone.width < phone.height ? 1 : 0), `${phone.name}: the note to turn the phone came ${notes.length} time(s)`);

  await checkPocketTap(ruvo, fingers, phone);
  await fingers.press('menu');
  await fingers.chooseMenuEntry('ABANDON', 0);
  await useAsTheFuelRunsOut(ruvo, fingers, phone);
  await fingers.tapPicture(SCREEN_H / 2); // back to the title's menu
  await fingers.chooseMenuEntry('QUIT');
  await ruvo.waitFor('the game to end', () => window.Ruvo.state === 'ended', SCREEN_WAIT_MILLIS).catch(() => {});
  check((await ruvo.ruvo('state')) === 'ended', `${phone.name}: ABANDON, the game-over screen and QUIT by taps end the game`);
  return ruvo;
}

// A player on the keyboard sees no control, whatever the screen.
async function playWithKeys(browser, base) {
  const ruvo = await RuvoPage.open(browser, base, '?nosound', { width: 844, height: 390 });
  await waitForBootPrompt(ruvo);
  await ruvo.press('Enter');
  keyboardHint = await settledHint(ruvo);
  const play = await ruvo.eval(() => document.getElementById('click-to-play').textContent);
  check(play === 'Click to play', `keyboard: the page asks for a click ("${play}")`);
  await ruvo.press('Escape');
  await ruvo.press('Enter');
  const shown = await ruvo.eval(() => ({
    controls: !!document.getElementById('touch-controls'),
    touch: document.body.classList.contains('touch'),
  }));
  check(!shown.controls && !shown.touch, 'keyboard: no control shows in a game on the keyboard');
  return ruvo;
}

async function main() {
  const root = process.argv[2] || process.env.RUVO_WEB_DIR || 'build/web';
  if (!fs.existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM}`);
  if (!root || !fs.existsSync(path.join(root, 'ruvo.wasm'))) skip(`no browser build in ${root}`);
  const server = await serve(path.resolve(root));
  const browser = await launchBrowser();
  try {
    for (const run of [() => playWithKeys(browser, server.url), ...PHONES.map((p) => () => playWithFingers(browser, server.url, p))]) {
      const ruvo = await run();
      check(ruvo.errors.length === 0, `no console errors (${ruvo.errors.join('; ')})`);
      await ruvo.page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

await main();
