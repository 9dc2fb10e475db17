// web_bench.mjs -- what the browser build costs: its download sizes, the
// time from the page's load to its first frame from a local server, the
// frames drawn per game tick at the title and in play, the tab's CPU share,
// and the sound's underruns over a minute of play. Prints a table.
//   node bench/web_bench.mjs [build/web]
// Needs tests/web's packages (npm ci in tests/web) and Debian's Chromium.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, RuvoPage, sleep } from '../tests/web/browser.mjs';
import { serve } from '../tests/web/server.mjs';

const WEB_DIR = path.resolve(process.argv[2] || 'build/web');
const LOADS = 3; // page loads for the time to the first frame; the median is shown
const RATE_MILLIS = 5000; // how long frames and ticks are counted
const CPU_MILLIS = 10000;
const PLAY_MILLIS = 60000;
const INTRO_MILLIS = 2500;
const PANEL_MILLIS = 2000;
const STEP_MILLIS = 600; // a move lasts half a second

const rows = [];
const row = (what, value) => {
  rows.push([what, value]);
  console.error(`${what}: ${value}`);
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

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

async function framesPerTick(game, where) {
  const count = () => game.eval(() => [window.Ruvo.frames, window.Ruvo.ticks, performance.now()]);
  const [f0, t0, m0] = await count();
  await sleep(RATE_MILLIS);
  const [f1, t1, m1] = await count();
  const seconds = (m1 - m0) / 1000;
  row(`frames per game tick, ${where}`,
    `${((f1 - f0) / (t1 - t0)).toFixed(3)} (${((f1 - f0) / seconds).toFixed(1)} frames/s, ${((t1 - t0) / seconds).toFixed(1)} ticks/s)`);
}

// CPU time of every process of the browser, from /proc, in seconds.
function browserCpuSeconds(rootPid) {
  const tick = 100; // USER_HZ
  const children = new Map();
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = fields[1];
      stats.set(pid, (Number(fields[11]) + Number(fields[12])) / tick);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(pid);
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const walk = (pid) => {
    total += stats.get(pid) || 0;
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(String(rootPid));
  return total;
}

async function cpuShare(browser, game) {
  const cdp = await game.page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const pid = browser.process().pid;
  const [task0, cpu0, wall0] = [await task(), browserCpuSeconds(pid), Date.now()];
  await sleep(CPU_MILLIS);
  const [task1, cpu1, wall1] = [await task(), browserCpuSeconds(pid), Date.now()];
  const wall = (wall1 - wall0) / 1000;
  row('CPU share in play: the tab\'s main thread', `${((100 * (task1 - task0)) / wall).toFixed(1)} % of one core`);
  row('CPU share in play: all of Chromium', `${((100 * (cpu1 - cpu0)) / wall).toFixed(1)} % of one core`);
  await cdp.detach();
}

// A minute of play: the droid walking to and fro, the music playing.
async function underruns(game) {
  const before = await game.ruvo('underruns');
  const end = Date.now() + PLAY_MILLIS;
  const keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
  for (let i = 0; Date.now() < end; i++) {
    await game.hold(keys[i % keys.length], 100);
    await sleep(STEP_MILLIS);
  }
  const after = await game.ruvo('underruns');
  row('sound underruns over 60 s of play', `${after - before}`);
}

async function main() {
  if (!fs.existsSync(path.join(WEB_DIR, 'index.html'))) {
    console.error(`no browser build in ${WEB_DIR} (scripts/webbuild.sh build)`);
    return 1;
  }
  sizes();
  const server = await serve(WEB_DIR);
  const browser = await launchBrowser();
  try {
    await firstFrame(browser, server.url);
    const game = await RuvoPage.open(browser, server.url);
    await game.waitRunning();
    await game.press('Space');
    await sleep(INTRO_MILLIS);
    await framesPerTick(game, 'at the title');
    await game.press('Escape');
    await game.press('Enter'); // "NEW GAME"
    await sleep(PANEL_MILLIS);
    await framesPerTick(game, 'in play');
    await cpuShare(browser, game);
    await underruns(game);
  } finally {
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
