// web_bench.mjs -- what the browser build costs beside the desktop build: its
// download sizes, the time from the page's load to its first frame from a
// local server, then both builds side by side at the same window size with
// the same steps (at the title, standing in play, walking in play): the
// processor time of the tab's renderer process and of all of Chromium
// against the desktop game's process, their ratio, the tab's main thread,
// frames per game tick and ticks a second; last the sound's underruns over a
// minute of play. Prints a table.
//   node bench/web_bench.mjs [build/web [build/run]] [--profile] [--load N] [--no-gpu]
// --no-gpu has Chromium composite in software (--disable-gpu). --profile records the tab's main thread for a few seconds standing in play
// and lists where its time went (a build configured with
// -DRUVO_WEB_PROFILING=ON names the game's functions); --load N keeps N
// processes busy meanwhile. Needs tests/web's packages (npm ci in tests/web),
// Debian's Chromium, Xvfb, xdotool and gdb.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, RuvoPage, sleep } from '../tests/web/browser.mjs';
import { serve } from '../tests/web/server.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i < 0 ? null : args.splice(i, name === '--load' ? 2 : 1).slice(1)[0] || true;
};
const PROFILE = option('--profile');
const LOAD = Number(option('--load') || 0);
const NO_GPU = option('--no-gpu');
const WEB_DIR = path.resolve(args[0] || 'build/web');
const RUN_DIR = path.resolve(args[1] || 'build/run');
const WINDOW_W = 800;
const WINDOW_H = 600;
const LOADS = 3; // page loads for the time to the first frame; the median is shown
const CPU_MILLIS = 10000; // how long processor time, frames and ticks are counted
const PACING_MILLIS = 6000; // the desktop build's frames, counted through a debugger
const PACING_WARMUP = 35; // passes skipped after the debugger attaches
const PROFILE_MILLIS = 6000;
const PROFILE_TOP = 15;
const PLAY_MILLIS = 60000;
const BOOT_MILLIS = 4000; // the desktop build's boot log up to its key prompt
const INTRO_MILLIS = 2500;
const PANEL_MILLIS = 2000;
const HOLD_MILLIS = 100;
const STEP_MILLIS = 600; // a move lasts half a second
const USER_HZ = 100;
const ARROWS = [['ArrowLeft', 'Left'], ['ArrowUp', 'Up'], ['ArrowRight', 'Right'], ['ArrowDown', 'Down']];

const rows = [];
const row = (what, value) => {
  rows.push([what, value]);
  console.error(`${what}: ${value}`);
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const pct = (seconds, wall) => (100 * seconds) / wall;

function sizes() {
  let total = 0;
  let totalGz = 0;
  for (const name of fs.readdirSync(WEB_DIR).sort()) {
    const body = fs.readFileSync(path.join(WEB_DIR, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    total += body.length;
    totalGz += gz;
    row(`size ${name} (gzipped)`, `${kb(body.length)} (${kb(gz)})`);
  }
  row('size of the folder (gzipped)', `${kb(total)} (${kb(totalGz)})`);
}

async function firstFrame(browser, base) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await browser.createBrowserContext(); // nothing cached
    const page = await context.newPage();
    await page.goto(base + 'index.html?nosound');
    await page.waitForFunction(() => window.Ruvo && window.Ruvo.firstFrameMs > 0, { timeout: 60000 });
    times.push(await page.evaluate(() => window.Ruvo.firstFrameMs));
    await context.close();
  }
  times.sort((a, b) => a - b);
  row('load to first frame, median of 3', `${times[1].toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);
}

// Every process's processor time so far in seconds, its parent and its
// command line, from /proc.
function processes() {
  const all = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      all.set(pid, { ppid: fields[1], cpu: (Number(fields[11]) + Number(fields[12])) / USER_HZ, cmdline });
    } catch {
      // the process ended meanwhile
    }
  }
  return all;
}

function descendants(all, rootPid) {
  const found = [String(rootPid)];
  for (let i = 0; i < found.length; i++)
    for (const [pid, p] of all) if (p.ppid === found[i]) found.push(pid);
  return found;
}

// Processor time over a window: all of Chromium, its busiest renderer (the
// game's tab) and the desktop game, in seconds.
function cpuBetween(before, after, browserPid, desktopPid) {
  const spent = (pid) => (after.get(pid)?.cpu ?? 0) - (before.get(pid)?.cpu ?? 0);
  const browserPids = descendants(after, browserPid);
  const renderers = browserPids.filter((pid) => after.get(pid).cmdline.includes('--type=renderer'));
  return {
    chromium: browserPids.reduce((sum, pid) => sum + spent(pid), 0),
    renderer: Math.max(0, ...renderers.map(spent)),
    desktop: spent(String(desktopPid)),
  };
}

// The desktop build on a private Xvfb screen of the window's size, without
// sound; keys through xdotool.
class Desktop {
  async start() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-bench-'));
    for (const name of ['ruvo', 'ruvo.dat']) fs.copyFileSync(path.join(RUN_DIR, name), path.join(this.dir, name));
    fs.chmodSync(path.join(this.dir, 'ruvo'), 0o755);
    const displayFile = path.join(this.dir, 'display');
    const fd = fs.openSync(displayFile, 'w');
    this.xvfb = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', `${WINDOW_W}x${WINDOW_H}x24`],
      { stdio: ['ignore', 'ignore', 'ignore', fd] });
    fs.closeSync(fd);
    while (!fs.readFileSync(displayFile, 'utf8').trim()) await sleep(100);
    this.env = { ...process.env, DISPLAY: ':' + fs.readFileSync(displayFile, 'utf8').trim() };
    this.game = spawn('./ruvo', ['-NOSOUND'], { cwd: this.dir, env: this.env, stdio: 'ignore' });
    await sleep(BOOT_MILLIS);
  }

  xdotool(...keys) {
    return new Promise((resolve) => spawn('xdotool', keys, { env: this.env }).on('exit', resolve));
  }

  press(key) {
    return this.xdotool('key', '--delay', '150', key);
  }

  async hold(key, ms) {
    await this.xdotool('keydown', key);
    await sleep(ms);
    await this.xdotool('keyup', key);
  }

  // Frames presented and retrace ticks over PACING_MILLIS: a breakpoint on
  // Render reads the library's retrace_count at each pass.
  pacing() {
    const script = path.join(this.dir, 'pacing.gdb');
    fs.writeFileSync(script, ['python import time', 'break Render', 'commands 1', 'silent',
      'python print("pass", int(gdb.parse_and_eval("(int)retrace_count")), time.monotonic())',
      'continue', 'end', 'continue', ''].join('\n'));
    return new Promise((resolve) => {
      let out = '';
      const gdb = spawn('gdb', ['-p', String(this.game.pid), '-batch', '-nx', '-x', script]);
      gdb.stdout.on('data', (d) => { out += d; });
      setTimeout(() => gdb.kill('SIGINT'), PACING_MILLIS);
      gdb.on('exit', () => {
        const passes = [...out.matchAll(/^pass (\d+) ([\d.]+)/gm)].slice(PACING_WARMUP).map((m) => [Number(m[1]), Number(m[2])]);
        const [first, last] = [passes[0] || [0, 0], passes[passes.length - 1] || [0, 0]];
        resolve({ frames: passes.length - 1, ticks: last[0] - first[0], seconds: last[1] - first[1] });
      });
    });
  }

  stop() {
    this.game?.kill();
    this.xvfb?.kill();
    if (this.dir) fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

const perTick = ({ frames, ticks, seconds }) =>
  ticks > 0
    ? `${(frames / ticks).toFixed(3)} (${(frames / seconds).toFixed(1)} frames/s, ${(ticks / seconds).toFixed(1)} ticks/s)`
    : 'not counted (no frames through Render)';

// One step measured on both builds over the same window of time.
async function measure(where, browser, game, cdp, desktop) {
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const count = () => game.eval(() => [window.Ruvo.frames, window.Ruvo.ticks, performance.now()]);
  const [task0, counted0, procs0, wall0] = [await task(), await count(), processes(), Date.now()];
  await sleep(CPU_MILLIS);
  const [task1, counted1, procs1, wall1] = [await task(), await count(), processes(), Date.now()];
  const wall = (wall1 - wall0) / 1000;
  const cpu = cpuBetween(procs0, procs1, browser.process().pid, desktop.game.pid);
  const desktopShare = pct(cpu.desktop, wall);
  row(`${where}: desktop build's process`, `${desktopShare.toFixed(1)} % of one core`);
  row(`${where}: tab's renderer process`, `${pct(cpu.renderer, wall).toFixed(1)} % of one core, ${(cpu.renderer / cpu.desktop).toFixed(2)} times the desktop build`);
  row(`${where}: all of Chromium`, `${pct(cpu.chromium, wall).toFixed(1)} % of one core, ${(cpu.chromium / cpu.desktop).toFixed(2)} times the desktop build`);
  row(`${where}: tab's main thread`, `${pct(task1 - task0, wall).toFixed(1)} % of one core`);
  row(`${where}: browser build, frames per tick`,
    perTick({ frames: counted1[0] - counted0[0], ticks: counted1[1] - counted0[1], seconds: (counted1[2] - counted0[2]) / 1000 }));
  row(`${where}: desktop build, frames per tick`, perTick(await desktop.pacing()));
}

// Where the tab's main thread spent its time, by function, from a sampling profile.
async function profile(cdp) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.start');
  await sleep(PROFILE_MILLIS);
  const { profile: p } = await cdp.send('Profiler.stop');
  const nameOf = new Map(p.nodes.map((n) => [n.id, n.callFrame.functionName || `(anonymous ${path.basename(n.callFrame.url)})`]));
  const self = new Map();
  let total = 0;
  p.samples.forEach((id, i) => {
    const dt = p.timeDeltas[i] || 0;
    self.set(nameOf.get(id), (self.get(nameOf.get(id)) || 0) + dt);
    total += dt;
  });
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, PROFILE_TOP);
  for (const [name, us] of top) row(`profile standing in play: ${name}`, `${((100 * us) / total).toFixed(1)} %`);
}

// Walks to and fro in both builds until stop() is called.
function walk(game, desktop) {
  let walking = true;
  const done = (async () => {
    for (let i = 0; walking; i++) {
      const [web, x] = ARROWS[i % ARROWS.length];
      await Promise.all([game.hold(web, HOLD_MILLIS), desktop.hold(x, HOLD_MILLIS)]);
      await sleep(STEP_MILLIS);
    }
  })();
  return async () => {
    walking = false;
    await done;
  };
}

// A minute of play with the music on: the droid walking to and fro.
async function underruns(browser, base) {
  const game = await RuvoPage.open(browser, base, '', { width: WINDOW_W, height: WINDOW_H });
  await game.waitRunning();
  await game.press('Space');
  await sleep(INTRO_MILLIS);
  await game.press('Escape');
  await game.press('Enter'); // "NEW GAME"
  await sleep(PANEL_MILLIS);
  const before = await game.ruvo('underruns');
  const end = Date.now() + PLAY_MILLIS;
  for (let i = 0; Date.now() < end; i++) {
    await game.hold(ARROWS[i % ARROWS.length][0], HOLD_MILLIS);
    await sleep(STEP_MILLIS);
  }
  row('sound underruns over 60 s of play', `${(await game.ruvo('underruns')) - before}`);
  await game.page.close();
}

function busy(n) {
  return Array.from({ length: n }, () => spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }));
}

async function main() {
  for (const [dir, file] of [[WEB_DIR, 'index.html'], [RUN_DIR, 'ruvo']]) {
    if (!fs.existsSync(path.join(dir, file))) {
      console.error(`no ${file} in ${dir} (cmake --build build, then scripts/webbuild.sh build)`);
      return 1;
    }
  }
  sizes();
  const server = await serve(WEB_DIR);
  const browser = await launchBrowser(undefined, NO_GPU ? ['--disable-gpu'] : []);
  const desktop = new Desktop();
  const load = busy(LOAD);
  try {
    await firstFrame(browser, server.url);
    if (LOAD) row('other processes kept busy', `${LOAD}`);
    const game = await RuvoPage.open(browser, server.url, '?nosound', { width: WINDOW_W, height: WINDOW_H });
    row('the browser build draws through', await game.ruvo('picture'));
    const cdp = await game.page.createCDPSession();
    await cdp.send('Performance.enable');
    await Promise.all([game.waitRunning(), desktop.start()]);
    await Promise.all([game.press('Space'), desktop.press('space')]);
    await sleep(INTRO_MILLIS);
    await measure('at the title', browser, game, cdp, desktop);
    await Promise.all([game.press('Escape'), desktop.press('Escape')]);
    await Promise.all([game.press('Enter'), desktop.press('Return')]); // "NEW GAME"
    await sleep(PANEL_MILLIS);
    await measure('standing in play', browser, game, cdp, desktop);
    if (PROFILE) await profile(cdp);
    const stop = walk(game, desktop);
    await measure('walking in play', browser, game, cdp, desktop);
    await stop();
    await cdp.detach();
    await game.page.close();
    await underruns(browser, server.url);
  } finally {
    load.forEach((p) => p.kill());
    desktop.stop();
    await browser.close();
    await server.close();
    fs.rmSync(browser.userDataDir, { recursive: true, force: true });
  }
  const width = Math.max(...rows.map(([w]) => w.length));
  console.log(`| ${'measure'.padEnd(width)} | value |\n|${'-'.repeat(width + 2)}|-------|`);
  for (const [what, value] of rows) console.log(`| ${what.padEnd(width)} | ${value} |`);
  return 0;
}

process.exit(await main());
