// web_test.mjs -- the browser build played in headless Chromium, scenario by
// scenario, against the pictures and slots the Linux build left at the same
// steps (reference.cpp).
//   node web_test.mjs <scenario>     scenarios: play slot focus absence pad music page
// Environment: RUVO_WEB_DIR (the browser build's folder), RUVO_WEB_REF_DIR
// (the Linux references), RUVO_WEB_SHOTS (where the pictures seen go).
// Exit status 0 passed, 1 failed, 77 skipped (no Chromium or no build).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { CHROMIUM, launchBrowser, RuvoPage, sleep } from './browser.mjs';
import { serve } from './server.mjs';

const SKIP = 77;
const WEB_DIR = path.resolve(process.env.RUVO_WEB_DIR || 'build/web');
const REF_DIR = path.resolve(process.env.RUVO_WEB_REF_DIR || 'web-ref');
const SHOT_DIR = path.resolve(process.env.RUVO_WEB_SHOTS || 'web-shots');

// The largest root mean square difference, in 0..255 per channel, between
// the browser's picture and the Linux build's at a step. The Linux build
// against itself, five pictures of one step 200 ms apart: the still screens
// (the boot log, the title, the map) do not differ at all; play differs by
// up to 5 (the animated cells, the fuel gauge), and so does the game-over
// screen over the play it froze at some moment of the cells; the menus by
// up to 23 (the swarm of cursors), once their letters have flown in. Two
// different steps differ by 13 or more (the item on the floor or in the
// pocket, the droid facing elsewhere), a menu from any other screen by 58 or
// more, a menu whose letters are still flying in by 30 or more.
const STILL_LIMIT = 1;
const PLAY_LIMIT = 8;
const MENU_LIMIT = 30;
const MENU_SETTLE_MILLIS = 1500; // as on Linux, for the letters to fly in
const PICTURE_LIMITS = {
  boot: STILL_LIMIT,
  title: STILL_LIMIT,
  map: STILL_LIMIT,
  'title-menu': MENU_LIMIT,
  menu: MENU_LIMIT,
};

const INTRO_MILLIS = 2500; // the slower intro, with room to spare
const PANEL_MILLIS = 2000; // the status panel sliding in after NEW GAME
const MOVE_MILLIS = 800; // a move lasts half a second; a little more under load
const TURN_MILLIS = 250;
const ARROW_HOLD_MILLIS = 100; // shorter than a move: one hold is one cell
const GAME_OVER_MILLIS = 2500; // the screen takes Enter after its first second
const SAVE_MILLIS = 10000; // for a save to reach the browser's storage
const LATE_BLOCK_FRAMES = 1024; // a block the sound node asks for
const MUSIC_HEARD = 0.01; // a peak above this is music, below it silence
const MUSIC_WINDOW_MILLIS = 500;
const MUSIC_WAIT_MILLIS = 15000;

// A long absence: the page behind another tab and stopped, as a browser
// stops a background tab, for more than five seconds. On its return the
// game's clock (70 ticks a second) may take at most a tenth of a second at
// once, besides the time the page ran; a frame or two of clock that no
// frame showed before the page stopped, or that the count missed, is slack.
const ABSENCE_MILLIS = 5500;
const ABSENCE_MIN_MILLIS = 5000;
const TICKS_PER_SECOND = 70;
const CATCHUP_TICKS = 7;
const CLOCK_SLACK_TICKS = 3;
const BACK_MILLIS = 1000; // how long after the return the frames count as the first back

// The picture's box may fall short of the window by a few pixels, its width
// kept a multiple of 4 so that its height stays whole at 4:3.
const SNAP_PIXELS = 4;
const SCREEN_BYTES = 640 * 480 * 4;
const PAGE_WAIT_MILLIS = 10000;
// Window sizes where the picture is scaled by a share of a pixel (every seam
// blended) and by two whole pixels and a share. Against the sharp filter
// worked out exactly, a channel may be off by the rounding of the blend's
// weights, finer than a step of the channel: in the test's browser both the
// shader and the 2D canvas blend through its software GPU's linear filter.
const SCALED_SIZES = [[800, 600], [1600, 1200]];
const SCALED_ROUNDING = 2;

const ARROWS = ['ArrowUp', 'ArrowRight', 'ArrowDown', 'ArrowLeft'];
// The game menu's entries below the cursor's start.
const MENU_SAVE = 1;
const MENU_LOAD = 2;
const MENU_ABANDON = 3;

// The standard mapping's buttons.
const PAD = { A: 0, B: 1, BACK: 8, START: 9 };
const PAD_DPAD = [12, 15, 13, 14]; // up, right, down, left, in the game's order
const PAD_TAP_MILLIS = 120; // a few of the page's frames
const PAD_PROMPT_ROWS = [[470, 477]]; // the boot log's prompt names the pad's button
const PAD_MAP_PROMPT_ROWS = [[10, 17]]; // and so does the open map's

const failures = [];
function check(ok, what) {
  console.log((ok ? 'PASS ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

// Rows each platform writes in its own words: the boot log's lines naming
// the operating system and the platform.
const OWN_ROWS = { boot: [[38, 45], [62, 69]] };
// The fuel gauge in play: its level is the time spent playing, which the
// two runs spend as their machines let them (a busy one, seconds more).
const FUEL_GAUGE = [380, 460, 460, 480];

async function expectPicture(game, step, otherRows = []) {
  const limit = PICTURE_LIMITS[step] || PLAY_LIMIT;
  if (limit === MENU_LIMIT) await sleep(MENU_SETTLE_MILLIS);
  const skip = [...(OWN_ROWS[step] || []), ...otherRows, ...(limit === PLAY_LIMIT ? [FUEL_GAUGE] : [])];
  const rmse = await game.waitForPicture(step, limit, skip);
  check(rmse < limit, `the picture at "${step}" is the Linux build's (RMSE ${rmse.toFixed(2)} < ${limit})`);
}

async function passBootLog(game) {
  await game.waitRunning();
  await expectPicture(game, 'boot');
  await game.press('Space');
  await sleep(INTRO_MILLIS);
}

async function startNewGame(game) {
  await passBootLog(game);
  await game.press('Escape');
  await game.press('Enter'); // "NEW GAME"
  await sleep(PANEL_MILLIS);
  // On a busy machine the keys may still wait their turn: the picture says when play has begun.
  await expectPicture(game, 'play');
}

async function chooseGameEntry(game, entry) {
  await game.press('Escape');
  for (let i = 0; i < entry; i++) await game.press('ArrowDown');
  await game.press('Enter');
  await sleep(TURN_MILLIS);
}

// Waits until the game has synced one more save to storage than `before`.
async function waitSynced(game, before, what) {
  try {
    await game.waitFor(what, (n) => window.Ruvo.saved > n, SAVE_MILLIS, before);
    check(true, what);
  } catch (e) {
    check(false, `${what}: ${e.message}`);
  }
}

async function saveFromMenu(game, what) {
  const before = await game.saved();
  await chooseGameEntry(game, MENU_SAVE);
  await waitSynced(game, before, what);
}

function readWalk() {
  return JSON.parse(fs.readFileSync(path.join(REF_DIR, 'walk.json'), 'utf8'));
}

async function walkToItemAndPickUp(game) {
  const { walk, face } = readWalk();
  for (const dir of walk) {
    await game.hold(ARROWS[dir], ARROW_HOLD_MILLIS);
    await sleep(MOVE_MILLIS);
  }
  await game.hold(ARROWS[face], ARROW_HOLD_MILLIS);
  await sleep(TURN_MILLIS);
  await game.press('Space');
  await sleep(TURN_MILLIS);
}

// LOAD GAME, then the menu again at once: the slot saved from there holds
// the loaded fuel less one unit, as the Linux build's does.
async function loadAndOpenMenu(game) {
  await game.press('Escape');
  await game.press('ArrowDown');
  await game.press('ArrowDown');
  await game.press('Enter', 0);
  await game.press('Escape');
}

// Clicks "Download save" and returns the bytes the browser wrote.
async function downloadSave(game) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-download-'));
  const cdp = await game.browser.target().createCDPSession();
  const done = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve(e.guid);
      if (e.state === 'canceled') reject(new Error('the download was cancelled'));
    });
  });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true });
  await clickToolButton(game, '#download-save');
  const guid = await Promise.race([done, sleep(SAVE_MILLIS).then(() => null)]);
  await cdp.detach();
  return guid ? fs.readFileSync(path.join(dir, guid)) : null;
}

// Clicks one of the page's own buttons, unfolding them first where the
// picture fills the window and they are folded away.
async function clickToolButton(game, selector) {
  if (await game.eval(() => document.getElementById('tools').classList.contains('folded')))
    await game.page.click('#tools-open');
  await game.page.click(selector);
}

// The loudest sample of the page's sound output over ms, in 0..1.
function musicPeak(game, ms) {
  return game.eval(async (millis) => {
    const { context, output } = window.Ruvo.audio;
    const analyser = context.createAnalyser();
    output.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let top = 0;
    for (let t = 0; t < millis; t += 100) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) top = Math.max(top, Math.abs(s));
    }
    output.disconnect(analyser);
    return top;
  }, ms);
}

// Waits until the sound output is heard (or silent, the notes' tails and
// what the output had queued gone); returns the last peak seen.
async function waitForMusic(game, heard) {
  const deadline = Date.now() + MUSIC_WAIT_MILLIS;
  let peak;
  do {
    peak = await musicPeak(game, MUSIC_WINDOW_MILLIS);
    if ((peak > MUSIC_HEARD) === heard) break;
  } while (Date.now() < deadline);
  return peak;
}

function musicButton(game) {
  return game.eval(() => {
    const b = document.getElementById('music');
    return { pressed: b.getAttribute('aria-pressed'), text: b.textContent, shown: !b.hidden };
  });
}

// "Load a save file…": the file goes into the slot in the browser's storage.
async function uploadSave(game, file) {
  const input = await game.page.$('#save-file');
  await input.uploadFile(file);
  await sleep(TURN_MILLIS);
}

// Damaged copies of a good slot that "Load a save file…" must refuse: one
// cut short, one of the right size whose header names no grid.
function damagedSlots(good) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-damaged-'));
  const short = path.join(dir, 'short-save');
  fs.writeFileSync(short, good.subarray(0, good.length - 1));
  const foreign = Buffer.from(good);
  foreign.write('JUNK', 0, 'latin1');
  const wrongHeader = path.join(dir, 'foreign-save');
  fs.writeFileSync(wrongHeader, foreign);
  return [short, wrongHeader];
}

// Each damaged file is refused with a sentence that says so, and the slot
// in storage stays the good one.
async function refuseDamagedSlots(game, good) {
  for (const file of damagedSlots(good)) {
    const name = path.basename(file);
    await game.eval(() => { document.getElementById('message').hidden = true; });
    await uploadSave(game, file);
    let said = '';
    try {
      said = await game.waitFor(`the page to answer ${name}`, () => {
        const message = document.getElementById('message');
        return !message.hidden && message.textContent;
      }, SAVE_MILLIS);
    } catch (e) {
      said = e.message;
    }
    check(said.includes(name) && /not a saved game of Ruvo, or it is damaged/.test(said),
      `${name} is refused: "${said}"`);
    const kept = await game.eval(() => Array.from(window.Ruvo.readSlot() || []));
    check(good.equals(Buffer.from(kept)), `the slot in storage is still the good one after ${name}`);
  }
}

// What the page's own buttons may never cover, in picture pixels: the
// droid's cell at the centre and the status panel along the bottom.
const KEEP_CLEAR = [{ x: 270, y: 150, w: 100, h: 120 }, { x: 0, y: 365, w: 640, h: 115 }];

function overlaps(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every button shown lies off the picture, or the one small button that
// folds them lies clear of what must stay in view.
function toolsClear(buttons, picture) {
  const scale = picture.w / 640;
  const keep = KEEP_CLEAR.map((k) => ({ x: picture.x + k.x * scale, y: picture.y + k.y * scale, w: k.w * scale, h: k.h * scale }));
  const folded = buttons.length === 1 && keep.every((k) => !overlaps(buttons[0], k));
  return buttons.length > 0 && (folded || buttons.every((b) => !overlaps(b, picture)));
}

// Run in the page: a record of the game's frames with its clock as each
// showed it, of the page's hiding and showing and its animation frames, and
// of the moments the browser stopped the page and let it run again. A frame
// shown just before the page stopped is noted then.
function recordAbsence() {
  const log = { frames: [], hides: [], shows: [], paints: [], stops: [], starts: [] };
  window.__absence = log;
  let frames = window.Ruvo.frames;
  const sample = () => {
    if (window.Ruvo.frames === frames) return;
    frames = window.Ruvo.frames;
    log.frames.push([performance.now(), window.Ruvo.ticks]);
  };
  setInterval(sample, 1);
  const paint = () => {
    log.paints.push(performance.now());
    requestAnimationFrame(paint);
  };
  requestAnimationFrame(paint);
  document.addEventListener('visibilitychange', () => (document.hidden ? log.hides : log.shows).push(performance.now()));
  document.addEventListener('freeze', () => {
    sample();
    log.stops.push(performance.now());
  });
  document.addEventListener('resume', () => log.starts.push(performance.now()));
}

// Puts `other` in front of the game's page and stops the page, as a browser
// stops a tab in the background, for ABSENCE_MILLIS; then brings the page
// back and waits for its first frames. Returns the page's record of them.
async function beAway(game, other) {
  await game.eval(() => {
    const log = window.__absence;
    for (const list of Object.values(log)) list.length = 0;
  });
  const cdp = await game.page.createCDPSession();
  await other.bringToFront();
  await game.waitFor('the page to be hidden', () => document.hidden);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(ABSENCE_MILLIS);
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await game.page.bringToFront();
  await cdp.detach();
  return game.waitFor('the first frames back', (back) => {
    const log = window.__absence;
    const start = log.starts[0];
    return start !== undefined && !document.hidden && log.frames.some(([at]) => at >= start + back) && log;
  }, 30000, BACK_MILLIS);
}

// The absence as the page lived it: hidden for all of it and at least
// ABSENCE_MIN_MILLIS, no animation frame meanwhile, and the clock of the
// first frames back ahead of the last frame before by no more than the
// time the page ran between them and CATCHUP_TICKS.
function checkAbsence(log, where) {
  const stop = log.stops[0];
  const start = log.starts.find((at) => at > stop);
  const hidden = log.hides.find((at) => at <= stop);
  const shown = log.shows.find((at) => at > stop);
  const before = log.frames.filter(([at]) => at <= stop).pop();
  if ([stop, start, hidden, shown, before].includes(undefined)) {
    check(false, `${where}: the page was hidden and stopped, then shown again, with a frame before ` +
      `(${JSON.stringify({ ...log, paints: log.paints.length, frames: log.frames.length })})`);
    return;
  }
  check(shown - hidden >= ABSENCE_MIN_MILLIS,
    `${where}: the page was hidden for ${((shown - hidden) / 1000).toFixed(1)} s and stopped for ` +
    `${((start - stop) / 1000).toFixed(1)} s of it`);
  const painted = log.paints.filter((at) => at > hidden && at < shown).length;
  check(painted === 0, `${where}: no animation frame while hidden (${painted})`);
  const back = log.frames.filter(([at]) => at >= start && at <= start + BACK_MILLIS);
  const ran = (ms) => (ms * TICKS_PER_SECOND) / 1000;
  const over = back.map(([at, ticks]) => ticks - before[1] - ran(stop - before[0] + at - start) - CATCHUP_TICKS);
  const worst = Math.max(...over);
  check(back.length > 0 && worst <= CLOCK_SLACK_TICKS,
    `${where}: the ${back.length} frames of the first second back run the clock no more than ` +
    `${CATCHUP_TICKS} ticks ahead of the time the page ran (at most ${(worst + CATCHUP_TICKS).toFixed(1)}: ` +
    `from tick ${before[1]} to ${back.slice(0, 5).map(([, t]) => t).join(' ')}...)`);
}

const scenarios = {
  // A whole game: the boot log, the title, NEW GAME, a walk, a pick-up, the
  // map, SAVE GAME, a reload, LOAD GAME at the same place with the same map,
  // ABANDON, the game-over screen and QUIT.
  async play(browser, base) {
    const game = await open(browser, base);
    await passBootLog(game);
    await expectPicture(game, 'title');
    await game.press('Escape');
    await expectPicture(game, 'title-menu');
    await game.press('Enter'); // "NEW GAME"
    await sleep(PANEL_MILLIS);
    await expectPicture(game, 'play');
    await game.press('Escape');
    await expectPicture(game, 'menu');
    const before = await game.saved();
    await game.press('ArrowDown');
    await game.press('Enter'); // "SAVE GAME"
    await waitSynced(game, before, 'the first save reaches storage');

    await walkToItemAndPickUp(game);
    await expectPicture(game, 'picked');
    await game.press('KeyM');
    await expectPicture(game, 'map');
    await game.press('KeyM');
    await saveFromMenu(game, 'the save with the item reaches storage');
    await expectPicture(game, 'saved');

    // Straight after the game said SAVED: the slot must already be stored.
    await game.reload();
    await startNewGame(game);
    await game.press('KeyM'); // the new run's hint to a newcomer goes
    await game.press('KeyM');
    await chooseGameEntry(game, MENU_LOAD);
    await expectPicture(game, 'loaded');
    await game.press('KeyM');
    await expectPicture(game, 'map'); // the map's memory came back too
    await game.press('KeyM');

    await chooseGameEntry(game, MENU_ABANDON);
    await sleep(GAME_OVER_MILLIS);
    await expectPicture(game, 'game-over');
    await game.press('Enter'); // to the title menu
    await sleep(TURN_MILLIS);
    await game.press('ArrowUp'); // round to "QUIT"
    await game.press('Enter');
    await game.waitFor('the game to end', () => window.Ruvo.state === 'ended');
    const line = await game.eval(() => {
      const message = document.getElementById('message');
      return { text: message.textContent, link: !!message.querySelector('#play-again') };
    });
    check(/play again/i.test(line.text) && line.link, `QUIT leaves a line to play again: "${line.text}"`);
    // The sound node may still ask for a block it had queued before QUIT.
    const late = await game.eval((frames) => {
      try {
        const at = window.Module._PullAudio(frames) >> 1;
        return window.Module.HEAP16.subarray(at, at + 2 * frames).every((v) => v === 0);
      } catch (e) {
        return String(e);
      }
    }, LATE_BLOCK_FRAMES);
    check(late === true, `a block of sound asked for after QUIT is silence (${late})`);
    return game;
  },

  // A slot the Linux build saved, loaded through "Load a save file…", plays
  // on; saved again at once and downloaded, it is the Linux build's byte for byte.
  async slot(browser, base) {
    const game = await open(browser, base);
    await startNewGame(game);
    // The map once, as on Linux before its save: its hint to a newcomer goes.
    await game.press('KeyM');
    await game.press('KeyM');
    const carrying = path.join(REF_DIR, 'slot-carrying');
    await uploadSave(game, carrying);
    await refuseDamagedSlots(game, fs.readFileSync(carrying));
    await chooseGameEntry(game, MENU_LOAD); // the good slot still loads
    await expectPicture(game, 'loaded');
    await game.press('Backspace'); // drop the carried item
    await sleep(TURN_MILLIS);
    await expectPicture(game, 'dropped');

    await loadAndOpenMenu(game);
    const before = await game.saved();
    await game.press('ArrowDown');
    await game.press('Enter'); // "SAVE GAME"
    await waitSynced(game, before, 'the save reaches storage');
    const bytes = await downloadSave(game);
    const linux = fs.readFileSync(path.join(REF_DIR, 'slot-resaved'));
    check(bytes !== null, '"Download save" gives a file');
    check(bytes !== null && linux.equals(bytes),
      `the downloaded slot is the Linux build's byte for byte (${bytes ? bytes.length : 0} and ${linux.length} bytes)`);
    return game;
  },

  // The page losing the keyboard mid-game opens the menu, and "Click to
  // play" stands over it until the player comes back.
  async focus(browser, base) {
    const game = await open(browser, base);
    await startNewGame(game);
    await expectPicture(game, 'play');
    check(!(await clickToPlayShown(game)), '"Click to play" is hidden while the page has the keyboard');
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(TURN_MILLIS);
    check(!(await game.eval(() => document.hasFocus())), 'the page has lost the keyboard');
    await expectPicture(game, 'menu');
    check(await clickToPlayShown(game), '"Click to play" shows while the page is without the keyboard');
    await game.page.bringToFront();
    await game.page.click('#screen');
    await sleep(TURN_MILLIS);
    check(!(await clickToPlayShown(game)), '"Click to play" goes once the page has the keyboard again');
    await game.press('Enter'); // "CONTINUE"
    await expectPicture(game, 'play');
    await other.close();
    return game;
  },

  // A long absence during the intro and another on the title: each time
  // the game takes the missed time as a short slip, not a burst of frames,
  // and the intro goes on to the title, the title stays and answers.
  async absence(browser, base) {
    const other = await browser.newPage();
    const game = await open(browser, base);
    await game.waitRunning();
    await expectPicture(game, 'boot');
    await game.eval(recordAbsence);
    await game.press('Space', 0); // the intro begins
    checkAbsence(await beAway(game, other), 'away during the intro');
    await expectPicture(game, 'title');
    checkAbsence(await beAway(game, other), 'away on the title');
    await expectPicture(game, 'title');
    await game.press('Escape');
    await expectPicture(game, 'title-menu');
    await other.close();
    return game;
  },

  // A standard-mapping pad through the page's Gamepad API: the boot log, the
  // menu, NEW GAME, the walk on the d-pad, the pick-up, the map and a save.
  async pad(browser, base) {
    const game = await open(browser, base, '', { beforeScripts: standInPad });
    const tap = async (button) => {
      await setButton(game, button, true);
      await sleep(PAD_TAP_MILLIS);
      await setButton(game, button, false);
      await sleep(TURN_MILLIS);
    };
    await game.waitRunning();
    await expectPicture(game, 'boot', PAD_PROMPT_ROWS);
    await tap(PAD.A);
    await sleep(INTRO_MILLIS);
    await tap(PAD.START);
    await expectPicture(game, 'title-menu');
    await tap(PAD.A); // "NEW GAME"
    await sleep(PANEL_MILLIS);
    await expectPicture(game, 'play');
    await tap(PAD.START);
    await expectPicture(game, 'menu');
    const before = await game.saved();
    await tap(PAD_DPAD[2]);
    await tap(PAD.A); // "SAVE GAME"
    await waitSynced(game, before, 'the pad saves through the menu');

    const { walk, face } = readWalk();
    for (const dir of walk) {
      await setButton(game, PAD_DPAD[dir], true);
      await sleep(ARROW_HOLD_MILLIS);
      await setButton(game, PAD_DPAD[dir], false);
      await sleep(MOVE_MILLIS);
    }
    await tap(PAD_DPAD[face]);
    await tap(PAD.B); // pick up
    await expectPicture(game, 'picked');
    await tap(PAD.BACK);
    await expectPicture(game, 'map', PAD_MAP_PROMPT_ROWS);
    await tap(PAD.B);
    return game;
  },

  // The music reaches the page's audio output once the first key is pressed;
  // the speaker button turns it off and on again, and a new visit keeps it
  // off; ?nosound has no sound and no speaker button.
  async music(browser, base) {
    const game = await open(browser, base);
    await startNewGame(game);
    const peak = await musicPeak(game, 3000);
    check(peak > MUSIC_HEARD, `the music is not silent (peak ${peak.toFixed(3)} over 3 s of play)`);
    await clickToolButton(game, '#music');
    const off = await waitForMusic(game, false);
    check(off <= MUSIC_HEARD, `the speaker button silences the music (peak ${off.toFixed(3)})`);
    await game.waitFor('the button to show the music off', () => document.getElementById('music').getAttribute('aria-pressed') === 'false', 5000);
    await clickToolButton(game, '#music');
    const on = await waitForMusic(game, true);
    check(on > MUSIC_HEARD, `a second press brings the music back (peak ${on.toFixed(3)})`);
    const before = await game.saved();
    await clickToolButton(game, '#music');
    await waitSynced(game, before, 'the music turned off is kept in storage');
    await game.reload();
    await startNewGame(game);
    const kept = await musicPeak(game, 3000);
    const button = await musicButton(game);
    check(kept <= MUSIC_HEARD && button.pressed === 'false',
      `a new visit keeps the music off (peak ${kept.toFixed(3)} over 3 s of play, the button "${button.text}")`);
    check(game.warnings.length === 0, `no warnings in the page's console${game.warnings.length ? ': ' + game.warnings.join('; ') : ''}`);
    const quiet = await open(browser, base, '?nosound');
    await quiet.waitRunning();
    check((await quiet.ruvo('audio')) === null, '?nosound starts no sound');
    check(!(await musicButton(quiet)).shown, '?nosound shows no speaker button');
    await quiet.page.close();
    game.errors.push(...quiet.errors);
    return game;
  },

  // The page itself: the picture at 4:3 as large as the window allows, with
  // black around it, following the window; the game's keys do nothing of
  // the page's; a page opened as a file says how to serve it.
  async page(browser, base) {
    const game = await open(browser, base);
    await game.waitRunning();
    for (const [width, height] of [[800, 600], [1280, 600], [500, 900], [1000, 1000], [1280, 720]]) {
      await game.page.setViewport({ width, height });
      await sleep(TURN_MILLIS);
      const r = await game.eval(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { x: box.x, y: box.y, w: box.width, h: box.height, back: getComputedStyle(document.body).backgroundColor };
      });
      const fits = Math.abs(r.w - width) <= SNAP_PIXELS || Math.abs(r.h - height) <= SNAP_PIXELS;
      const inside = r.w <= width && r.h <= height;
      const centred = Math.abs(r.x - (width - r.w) / 2) <= 1 && Math.abs(r.y - (height - r.h) / 2) <= 1;
      check(Math.abs(r.w * 3 - r.h * 4) <= 4 && fits && inside && centred,
        `in ${width}x${height} the picture is 4:3, as large as fits, centred: ${r.w}x${r.h} at ${r.x},${r.y}`);
      check(r.back === 'rgb(0, 0, 0)', `black around the picture (${r.back})`);
      const shown = await game.eval(() => Array.from(document.querySelectorAll('#tools button'))
        .map((b) => b.getBoundingClientRect()).filter((b) => b.width > 0)
        .map((b) => ({ x: b.x, y: b.y, w: b.width, h: b.height })));
      check(toolsClear(shown, r),
        `in ${width}x${height} the page's buttons lie beside the picture or folded clear of its droid and panel: ${JSON.stringify(shown)}`);
    }

    await game.eval(() => {
      window.__keys = [];
      window.__focused = document.activeElement;
      window.addEventListener('keydown', (e) => window.__keys.push([e.code, e.defaultPrevented]));
    });
    const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Tab', 'Backspace', 'Enter', 'Escape'];
    for (const code of keys) await game.press(code, 50);
    const seen = await game.eval(() => ({
      keys: window.__keys,
      scrolled: window.scrollX !== 0 || window.scrollY !== 0,
      moved: document.activeElement !== window.__focused,
    }));
    const free = seen.keys.filter(([, prevented]) => !prevented).map(([code]) => code);
    check(seen.keys.length === keys.length && free.length === 0,
      `the game's keys do nothing of the page's (left to the page: ${free.join(' ') || 'none'})`);
    check(!seen.scrolled && !seen.moved, 'the page neither scrolled nor moved its focus');

    const local = await browser.newPage();
    await local.goto('file://' + path.join(WEB_DIR, 'index.html'));
    await sleep(1000);
    const said = await local.evaluate(() => document.getElementById('message').textContent);
    check(/serve/i.test(said), `a page opened as a file says how to serve it: "${said}"`);
    await local.close();
    await checkPicturePaths(browser, base, game);
    return game;
  },
};

// The picture through WebGL and through the 2D canvas: the same game's
// picture, the same scaled to the window within the blend's rounding, and a
// lost WebGL context that comes back, or that gives way to the 2D canvas.
async function checkPicturePaths(browser, base, game) {
  const gl = await open(browser, base);
  const flat = await open(browser, base, '?canvas2d');
  for (const page of [gl, flat]) await page.waitRunning();
  check((await gl.ruvo('picture')) === 'webgl', `the picture goes through WebGL (${await gl.ruvo('picture')})`);
  check((await flat.ruvo('picture')) === '2d', `?canvas2d draws on the 2D canvas (${await flat.ruvo('picture')})`);
  for (const page of [gl, flat]) await expectPicture(page, 'boot');
  const grab = (page) => page.eval(async () => Array.from(await window.Ruvo.grab()));
  const [a, b] = [await grab(gl), await grab(flat)];
  const differing = a.filter((v, i) => v !== b[i]).length;
  check(a.length === SCREEN_BYTES && differing === 0, `WebGL's picture is the 2D canvas's byte for byte (${differing} bytes differ)`);

  // Nothing of the page's own over the picture: the two pages differ in focus.
  for (const page of [gl, flat])
    await page.eval(() => ['click-to-play', 'tools'].forEach((id) => { document.getElementById(id).style.display = 'none'; }));
  for (const [width, height] of SCALED_SIZES) {
    for (const page of [gl, flat]) {
      await page.page.bringToFront();
      await page.page.setViewport({ width, height });
      await page.waitFor('the picture to fill the window', (w) => document.getElementById('screen').width >= w, PAGE_WAIT_MILLIS, width - SNAP_PIXELS);
      await page.waitFor('a frame drawn at that size', () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
      const shot = await page.page.screenshot({ encoding: 'base64', clip: { x: 0, y: 0, width, height } });
      const d = await page.eval((png) => window.__ruvoTest.compareScaled(png), shot);
      check(d.max <= SCALED_ROUNDING,
        `at ${width}x${height} ${await page.ruvo('picture')} scales sharply (largest difference ${d.max.toFixed(1)}, mean ${d.mean.toFixed(2)})`);
    }
  }

  // Lost and given back at once: every row comes again, though none changed.
  const lose = (restore) => gl.eval((back) => {
    const canvas = document.getElementById('screen');
    const ext = (canvas.getContext('webgl2') || canvas.getContext('webgl')).getExtension('WEBGL_lose_context');
    if (back) canvas.addEventListener('webglcontextlost', () => setTimeout(() => ext.restoreContext(), 0), { once: true });
    ext.loseContext();
  }, restore);
  await lose(true);
  await gl.waitFor('the context to come back', () => {
    const canvas = document.getElementById('screen');
    return !(canvas.getContext('webgl2') || canvas.getContext('webgl')).isContextLost();
  }, PAGE_WAIT_MILLIS);
  check((await gl.ruvo('picture')) === 'webgl', 'a WebGL context lost and given back draws through WebGL again');
  await expectPicture(gl, 'boot');
  // Lost for good: a fresh canvas draws in 2D, in the same place.
  await lose(false);
  await gl.waitFor('the 2D canvas to take over', () => window.Ruvo.picture === '2d', PAGE_WAIT_MILLIS);
  await expectPicture(gl, 'boot');
  const box = await gl.eval(() => document.getElementById('screen').getBoundingClientRect().width);
  check(box > 0, `the canvas that took over is on the page (${box} px wide)`);
  await gl.page.bringToFront();
  await gl.page.click('#screen');
  await gl.press('Space');
  await sleep(INTRO_MILLIS);
  await expectPicture(gl, 'title'); // the game went on
  for (const page of [gl, flat]) {
    game.errors.push(...page.errors);
    await page.page.close();
  }
}

// The stand-in for the browser's pads, before the page's scripts run: one
// standard-mapping pad whose buttons the test presses.
function standInPad() {
  const pad = {
    id: 'Stand-in pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.__pad = pad;
  Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null], configurable: true });
}

function setButton(game, button, down) {
  return game.eval(
    (b, d) => {
      const pad = window.__pad;
      pad.buttons[b] = { pressed: d, touched: d, value: d ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    button,
    down,
  );
}

function clickToPlayShown(game) {
  return game.eval(() => {
    const overlay = document.getElementById('click-to-play');
    return !!overlay && overlay.getClientRects().length > 0 && getComputedStyle(overlay).visibility !== 'hidden';
  });
}

async function open(browser, base, query = '', options = {}) {
  return RuvoPage.open(browser, base, query, { refDir: REF_DIR, shotDir: SHOT_DIR, ...options });
}

async function main() {
  const name = process.argv[2];
  if (!scenarios[name]) {
    console.error(`usage: node web_test.mjs ${Object.keys(scenarios).join('|')}`);
    return 2;
  }
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`SKIP: no Chromium at ${CHROMIUM} (apt-get install chromium)`);
    return SKIP;
  }
  if (!fs.existsSync(path.join(WEB_DIR, 'index.html'))) {
    console.log(`SKIP: no browser build in ${WEB_DIR} (scripts/webbuild.sh build)`);
    return SKIP;
  }
  const server = await serve(WEB_DIR);
  const browser = await launchBrowser();
  try {
    const game = await scenarios[name](browser, server.url);
    check(game.errors.length === 0, `no errors in the page's console${game.errors.length ? ': ' + game.errors.join('; ') : ''}`);
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(browser.userDataDir, { recursive: true, force: true });
  }
  console.log(failures.length ? `${failures.length} FAILED` : 'ALL PASSED');
  return failures.length ? 1 : 0;
}

process.exit(await main());
