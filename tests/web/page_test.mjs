// The web page in headless Chromium: loads it from localhost, takes the steps of the headless
// program's atlas tour and, after each, waits until the canvas's pixels equal that step's golden.
// Prints the times it measured; fails on a mismatch or on any error in the browser's console.
//   node page_test.mjs PAGE_DIR GOLDEN_DIR OUT_DIR TEXAS_X,Y AUSTIN_X,Y
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [pageDir, goldenDir, outDir, texasAt, austinAt] = process.argv.slice(2);
const kStepTimeoutMs = 20000;

// A PNG's pixels as RGBA: 8-bit RGB(A) or a palette of 1, 2, 4 or 8 bits, not interlaced.
function decodePng(file) {
  const buf = fs.readFileSync(file);
  let width = 0, height = 0, depth = 0, colorType = 0, palette = null;
  const idat = [];
  for (let at = 8; at < buf.length;) {
    const len = buf.readUInt32BE(at), type = buf.toString("latin1", at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      colorType = data[9];
      if (data[12] !== 0) throw new Error(`${file}: interlaced`);
    } else if (type === "PLTE") {
      palette = data;
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[colorType];
  const bpp = Math.max(1, (channels * depth) >> 3);
  const stride = (width * channels * depth + 7) >> 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? rows[y * stride + i - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y > 0 ? rows[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = v & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      if (colorType === 3) {
        const bit = x * depth;
        const index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgba, o, index * 3, index * 3 + 3);
        rgba[o + 3] = 255;
      } else {
        const s = y * stride + x * channels;
        rgba[o] = rows[s];
        rgba[o + 1] = rows[s + (channels > 2 ? 1 : 0)];
        rgba[o + 2] = rows[s + (channels > 2 ? 2 : 0)];
        rgba[o + 3] = channels === 4 ? rows[s + 3] : 255;
      }
    }
  }
  return { width, height, rgba };
}

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream" };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/$/, "/index.html");
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromium() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH");
}

function point(text) {
  const [x, y] = text.split(",").map(Number);
  return { x, y };
}

const server = await serve(path.resolve(pageDir));
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(outDir, "profile-"));
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  "--window-size=1024,800"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args,
  defaultViewport: { width: 1024, height: 800, hasTouch: true } });
const problems = [];
let failed = false;
try {
  const page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`response: ${r.url()} ${r.status()}`);
  });

  const canvasPixels = () => page.evaluate(() => {
    const c = document.getElementById("screen");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return btoa(s);
  });
  const now = () => page.evaluate(() => performance.now());

  // Waits until the canvas shows the golden; the page's time of the frame that showed it.
  async function expectGolden(name) {
    const golden = decodePng(path.join(goldenDir, `atlas-${name}.png`));
    const until = Date.now() + kStepTimeoutMs;
    let actual = null;
    while (Date.now() < until) {
      actual = Buffer.from(await canvasPixels(), "base64");
      if (actual.equals(golden.rgba)) return page.evaluate(() => Module.atlasPage.lastFrameAt);
      await new Promise((r) => setTimeout(r, 15));
    }
    const shot = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
    const file = path.join(outDir, `atlas-${name}-WEB.png`);
    fs.writeFileSync(file, Buffer.from(shot.split(",")[1], "base64"));
    let differ = 0;
    for (let i = 0; actual && i < actual.length; i += 4) differ += actual.compare(golden.rgba, i, i + 4, i, i + 4) !== 0;
    throw new Error(`step ${name}: the canvas does not show the golden (${differ} pixels differ); see ${file}`);
  }

  // The page position at the middle of a screen pixel.
  const clientPoint = (p) => page.evaluate(({ x, y }) => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { x: r.left + ((x + 0.5) * r.width) / 640, y: r.top + ((y + 0.5) * r.height) / 350 };
  }, p);

  async function clickScreen(p) {
    const at = await clientPoint(p);
    await page.mouse.move(at.x, at.y);
    const t = await now();
    await page.mouse.click(at.x, at.y);
    return t;
  }

  const times = {};
  const t0 = Date.now();
  await page.goto(url);
  await expectGolden("open");
  times["navigation to the opening picture"] = Date.now() - t0;

  let t = await now();
  await page.keyboard.press("Enter");
  times["Enter to the U.S. map"] = (await expectGolden("usa")) - t;

  t = await clickScreen(point(texasAt));
  times["Texas label click to the Texas map"] = (await expectGolden("texas")) - t;

  // A tap is a click.
  const austin = await clientPoint(point(austinAt));
  t = await now();
  await page.touchscreen.tap(austin.x, austin.y);
  times["Austin label tap to its text"] = (await expectGolden("austin")) - t;

  // Keys typed before the Index is open would go to the map: each step waits until the screen
  // changed and then stayed as it is for a while.
  const frames = () => page.evaluate(() => Module.atlasPage.frames);
  async function settled(before) {
    await page.waitForFunction((n) => Module.atlasPage.frames > n, { timeout: kStepTimeoutMs }, before);
    await page.waitForFunction(() => performance.now() - Module.atlasPage.lastFrameAt > 150,
      { timeout: kStepTimeoutMs, polling: 20 });
  }
  let before = await frames();
  await page.keyboard.press("Escape");
  await settled(before);
  before = await frames();
  await page.mouse.move(...Object.values(await clientPoint({ x: 125, y: 7 })));
  await settled(before);
  await page.keyboard.type("Seattle");
  await page.keyboard.press("Enter");
  await expectGolden("index");

  // Idle: the main thread's busy time over two seconds with the page left alone.
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics
    .find((m) => m.name === "TaskDuration").value;
  const b0 = await busy(), w0 = Date.now();
  await new Promise((r) => setTimeout(r, 2000));
  times["idle main-thread busy share (%)"] = ((await busy()) - b0) * 1000 / (Date.now() - w0) * 100;

  // F12 and a print to Disk are downloads under their own names; the print settings and the
  // full-screen state outlive a reload in the browser's storage.
  const downloads = path.join(outDir, "downloads");
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const downloaded = async (pattern) => {
    const until = Date.now() + kStepTimeoutMs;
    while (Date.now() < until) {
      const names = fs.existsSync(downloads) ? fs.readdirSync(downloads) : [];
      const name = names.find((n) => pattern.test(n));
      if (name) return name;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`no download like ${pattern} in ${downloads}`);
  };
  await page.keyboard.press("F12");
  await downloaded(/^atlas16-\d{4}-\d\d-\d\d-\d{6}\.png$/);

  const kConfig = "/home/web_user/.config/atlas16";
  const readConfig = (name) => page.evaluate((file) => {
    try { return FS.readFile(file, { encoding: "utf8" }); } catch (e) { return null; }
  }, `${kConfig}/${name}`);
  const keptAfter = (n) => page.waitForFunction((k) => Module.atlasPage.kept > k, {}, n);
  await page.reload();
  await expectGolden("open");
  await page.keyboard.press("Enter");
  await expectGolden("usa");
  let kept = await page.evaluate(() => Module.atlasPage.kept);
  for (const key of ["P", "Enter", "g", "Enter"]) await page.keyboard.press(key);
  await downloaded(/^USA\.HPL$/);
  await keptAfter(kept);
  kept = await page.evaluate(() => Module.atlasPage.kept);
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement);
  await keptAfter(kept);
  await page.reload();
  await expectGolden("open");
  const settings = await readConfig("print.set"), window = await readConfig("window.conf");
  if (!/^PRTPATH C:\\USA\.HPL\r?$/m.test(settings || "")) throw new Error(`print settings not kept: ${settings}`);
  if (!/^fullscreen=1$/m.test(window || "")) throw new Error(`window state not kept: ${window}`);
  if (!(await page.evaluate(() => Module.atlasPage.fullscreenWanted))) {
    throw new Error("the page does not go back to full screen");
  }

  // LPT1 is the virtual printer: the map and its first text item printed there arrive as a PDF
  // named after the map, whose text holds the text item's title.
  await page.keyboard.press("Enter");
  await expectGolden("usa");
  before = await frames();
  for (const key of ["P", "Enter"]) await page.keyboard.press(key);
  await settled(before);
  const kTextRow = 144, kDestRow = 172, kValueX = 240, kRowStep = 14;
  for (const y of [kTextRow, kTextRow + 2 * kRowStep, kDestRow, kDestRow - 8 * kRowStep]) {
    before = await frames();
    await clickScreen({ x: kValueX, y });
    await settled(before);
  }
  t = Date.now();
  for (const key of ["g", "Enter"]) await page.keyboard.press(key);
  const pdf = fs.readFileSync(path.join(downloads, await downloaded(/^United States\.pdf$/)));
  times["LPT1 print to its PDF download"] = Date.now() - t;
  times["LPT1 PDF (KB)"] = pdf.length / 1024;
  if (pdf.toString("latin1", 0, 5) !== "%PDF-") throw new Error("the LPT1 download is no PDF");
  const text = spawnSync("pdftotext", [path.join(downloads, "United States.pdf"), "-"], { encoding: "utf8" });
  if (!text.error && !/The United States/.test(text.stdout)) {
    throw new Error(`the LPT1 PDF lacks the text item's title: ${text.stdout}${text.stderr}`);
  }

  const size = fs.readdirSync(pageDir).reduce((n, f) => n + fs.statSync(path.join(pageDir, f)).size, 0);
  times["page download (KB)"] = size / 1024;
  for (const [what, value] of Object.entries(times)) console.log(`web page: ${what}: ${value.toFixed(1)}`);
} catch (e) {
  console.error(`web page: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const p of problems) console.error(`web page: ${p}`);
process.exit(failed || problems.length ? 1 : 0);
