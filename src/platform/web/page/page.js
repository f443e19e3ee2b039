// The page around the program: fits the screen to the window at 4:3, queues keys, pointer and
// touch for the backend, shows the pointer over the screen, hands finished files to the browser
// and keeps the config folder in the browser's storage.
"use strict";

(function () {
  const kWidth = 640, kHeight = 350;
  const kConfig = "/home/web_user/.config";
  const stage = document.getElementById("stage");
  const screen = document.getElementById("screen");
  const pointer = document.getElementById("pointer");
  const loading = document.getElementById("loading");
  const statusLine = document.getElementById("status");
  const progress = document.getElementById("progress");
  const screenContext = screen.getContext("2d");
  const pointerContext = pointer.getContext("2d");

  const events = [];
  let wake = null;
  let lastPointer = null;  // x, y, hotX, hotY of the pointer shown
  let fullscreenWanted = false;
  let pressed = false;  // a mouse button went down over the screen
  let keeping = false, keepAgain = false;

  function queue(e) {
    events.push(e);
    if (wake) wake();
  }

  // The screen in the largest 4:3 rectangle that fits, centred.
  function fit() {
    const w = stage.clientWidth, h = stage.clientHeight;
    const cssW = Math.max(1, Math.floor(Math.min(w, (h * 4) / 3)));
    const cssH = Math.floor((cssW * 3) / 4);
    screen.style.width = cssW + "px";
    screen.style.height = cssH + "px";
    screen.style.left = Math.floor((w - cssW) / 2) + "px";
    screen.style.top = Math.floor((h - cssH) / 2) + "px";
    placePointer();
  }

  // Each pointer pixel is a whole number of device pixels each way, the nearest to a screen
  // pixel's size, so that it stays sharp however the screen is stretched.
  function placePointer() {
    if (!lastPointer) return;
    const [x, y, hotX, hotY] = lastPointer;
    const dpr = window.devicePixelRatio || 1;
    const cellW = screen.offsetWidth / kWidth, cellH = screen.offsetHeight / kHeight;
    const sx = Math.max(1, Math.round(cellW * dpr)) / dpr;
    const sy = Math.max(1, Math.round(cellH * dpr)) / dpr;
    pointer.style.width = pointer.width * sx + "px";
    pointer.style.height = pointer.height * sy + "px";
    pointer.style.left = screen.offsetLeft + (x + 0.5) * cellW - (hotX + 0.5) * sx + "px";
    pointer.style.top = screen.offsetTop + (y + 0.5) * cellH - (hotY + 0.5) * sy + "px";
  }

  // The screen pixel under a page position, clamped to the screen.
  function screenPoint(clientX, clientY) {
    const r = screen.getBoundingClientRect();
    const x = Math.floor(((clientX - r.left) * kWidth) / r.width);
    const y = Math.floor(((clientY - r.top) * kHeight) / r.height);
    return [Math.min(Math.max(x, 0), kWidth - 1), Math.min(Math.max(y, 0), kHeight - 1)];
  }

  function pointerEvent(clientX, clientY, buttons) {
    const [x, y] = screenPoint(clientX, clientY);
    queue({ type: 2, a: x, b: y, c: buttons & 7 });
  }

  function download(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    page.downloads.push(name);
  }

  function two(n) {
    return String(n).padStart(2, "0");
  }

  // F12: the screen as PNG, named as the desktop program names its screenshots.
  function saveScreenshot() {
    const d = new Date();
    const name = `atlas16-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}-` +
      `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}.png`;
    screen.toBlob((blob) => blob && download(blob, name), "image/png");
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // A page may go to full screen only in answer to the user: the first key or click does.
  function gesture() {
    if (!fullscreenWanted) return;
    fullscreenWanted = false;
    if (!document.fullscreenElement) toggleFullscreen();
  }

  document.addEventListener("keydown", (e) => {
    gesture();
    if (e.key === "Enter" && e.altKey) {
      if (!e.repeat) toggleFullscreen();
    } else if (e.key === "F12") {
      if (!e.repeat) saveScreenshot();
    } else if (e.ctrlKey || e.metaKey || e.altKey) {
      return;  // the browser's own shortcuts
    } else {
      queue({ type: 1, key: e.key });
    }
    e.preventDefault();
  });
  screen.addEventListener("mousemove", (e) => pointerEvent(e.clientX, e.clientY, e.buttons));
  screen.addEventListener("mousedown", (e) => {
    gesture();
    pressed = true;
    screen.focus();
    pointerEvent(e.clientX, e.clientY, e.buttons);
    e.preventDefault();
  });
  // A button pressed over the screen is released wherever the pointer is then.
  window.addEventListener("mouseup", (e) => {
    if (e.target === screen || pressed) pointerEvent(e.clientX, e.clientY, e.buttons);
    pressed = e.buttons !== 0 && pressed;
  });
  screen.addEventListener("contextmenu", (e) => e.preventDefault());
  screen.addEventListener("wheel", (e) => {
    if (e.deltaY) queue({ type: 3, a: Math.sign(e.deltaY) });
    e.preventDefault();
  }, { passive: false });
  // A tap is a click where the finger is; a drag drags with the left button down.
  function touch(e, buttons) {
    const t = e.changedTouches[0];
    if (!t) return;
    if (buttons) pointerEvent(t.clientX, t.clientY, 0);
    pointerEvent(t.clientX, t.clientY, buttons);
    e.preventDefault();
  }
  screen.addEventListener("touchstart", (e) => { gesture(); touch(e, 1); }, { passive: false });
  screen.addEventListener("touchmove", (e) => {
    const t = e.changedTouches[0];
    if (t) pointerEvent(t.clientX, t.clientY, 1);
    e.preventDefault();
  }, { passive: false });
  screen.addEventListener("touchend", (e) => touch(e, 0), { passive: false });
  screen.addEventListener("touchcancel", (e) => touch(e, 0), { passive: false });
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullscreen();
    screen.focus();
  });
  document.addEventListener("fullscreenchange", () => {
    queue({ type: 4, a: document.fullscreenElement ? 1 : 0 });
    fit();
  });
  window.addEventListener("resize", fit);

  function setStatus(text) {
    // "Downloading data... (loaded/total)" while the atlas comes.
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m) {
      progress.max = Number(m[2]);
      progress.value = Number(m[1]);
    }
    if (text) statusLine.textContent = m ? "Loading the atlas…" : text;
  }

  // The config folder (print settings, window state) lives in the browser's storage.
  function openStorage() {
    FS.mkdirTree(kConfig);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, kConfig);
    } catch (err) {
      console.warn("atlas16: no browser storage:", err);
      return;
    }
    Module.addRunDependency("storage");
    FS.syncfs(true, (err) => {
      if (err) console.warn("atlas16: browser storage not read:", err);
      try { FS.mkdir(kConfig + "/atlas16"); } catch (e) { /* already there */ }
      Module.removeRunDependency("storage");
    });
  }

  const page = {
    downloads: [],  // names offered for download, for tests
    kept: 0,  // writes to the browser's storage finished
    frames: 0,
    lastFrameAt: 0,  // performance.now() of the last screen shown
    nextEvent: () => events.shift() || null,
    wait(ms) {
      return new Promise((resolve) => {
        let timer = null;
        const done = () => {
          if (timer !== null) clearTimeout(timer);
          wake = null;
          resolve();
        };
        if (events.length) {
          done();
        } else if (ms > 0) {
          wake = done;
          timer = setTimeout(done, ms);
        } else {
          // A turn for the browser without a timer's minimum delay.
          const channel = new MessageChannel();
          channel.port1.onmessage = done;
          channel.port2.postMessage(0);
        }
      });
    },
    showScreen(rgba, width, height) {
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
      }
      screenContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      page.frames++;
      page.lastFrameAt = performance.now();
      if (loading.style.display !== "none") {
        loading.style.display = "none";
        screen.focus();
      }
    },
    showPointer(pixels, side, x, y, hotX, hotY) {
      if (!pixels) {
        pointer.style.display = "none";
        lastPointer = null;
        return;
      }
      const image = pointerContext.createImageData(side, side);
      for (let i = 0; i < side * side; i++) {
        const p = pixels[i];
        image.data[i * 4] = (p >>> 16) & 0xff;
        image.data[i * 4 + 1] = (p >>> 8) & 0xff;
        image.data[i * 4 + 2] = p & 0xff;
        image.data[i * 4 + 3] = (p >>> 24) & 0xff;
      }
      pointerContext.putImageData(image, 0, 0);
      lastPointer = [x, y, hotX, hotY];
      placePointer();
      pointer.style.display = "block";
    },
    setTitle(name) {
      document.title = name ? `${name} — atlas16` : "atlas16";
    },
    offerFile(path) {
      const name = path.slice(path.lastIndexOf("/") + 1);
      download(new Blob([FS.readFile(path)], { type: "application/octet-stream" }), name);
    },
    // Writes the config folder to the browser's storage; one write at a time.
    keepStorage() {
      if (keeping) {
        keepAgain = true;
        return;
      }
      keeping = true;
      FS.syncfs(false, (err) => {
        if (err) console.warn("atlas16: browser storage not written:", err);
        keeping = false;
        if (!keepAgain) page.kept++;
        if (keepAgain) {
          keepAgain = false;
          page.keepStorage();
        }
      });
    },
    wantFullscreen() {
      fullscreenWanted = true;
    },
    get fullscreenWanted() {
      return fullscreenWanted;
    },
  };

  window.Module = {
    atlasPage: page,
    arguments: new URLSearchParams(location.search).getAll("arg"),
    preRun: [openStorage],
    print: (text) => console.log(text),
    printErr: (text) => console.info(text),
    setStatus,
    onExit: (status) => {
      loading.style.display = "flex";
      progress.style.display = "none";
      statusLine.textContent = `atlas16 has ended (status ${status}). Reload the page to start again.`;
    },
  };
  fit();
})();
