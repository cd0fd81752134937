//# allFunctionsCalledOnLoad
// (The line above: the browser compiles the script's functions with the script, not each at
// its first call; the page's start calls most of them.)
//
// The page's script: runs one program at a time from the module (taglines.js), each run a
// fresh instance of it with the settings as its environment and the collection as its
// tags.dat; shows what the web host hands it (the screen, the text block, the
// desktop's windows, the saying as text); and takes the visitor's own collection, imported or
// checked by tagtool's module (tagtool.js), kept in the browser's storage. It asks the network
// for nothing but the page's own files.
import createTaglines from "./taglines.js";

const kPrograms = ["deskquote", "saylet", "linequote"];
const kLargestCollectionFile = 1 << 20;
const kScreenWidth = 640;
const kScreenHeight = 480;

// What the page's first script (index.html) asked for long before this one runs: the
// program's code, the bundled collection and the kept one, and the key it is kept under.
const early = window.taglinesEarly;

const page = {
  stage: document.getElementById("stage"),
  terminal: document.getElementById("terminal"),
  saying: document.getElementById("saying"),
  status: document.getElementById("status"),
  again: document.getElementById("again"),
  hint: document.getElementById("hint"),
  form: document.getElementById("settings-form"),
  messageBox: document.getElementById("message-box"),
  collectionFile: document.getElementById("collection-file"),
  dropZone: document.getElementById("drop-zone"),
  collectionStatus: document.getElementById("collection-status"),
  collectionReport: document.getElementById("collection-report"),
  collectionRemove: document.getElementById("collection-remove"),
};

// The machine's settings: the query's, else the form's defaults.
const kSettingNames = ["program", "codepage", "mouse", "scale", "winver", "wintext", "seconds", "clock"];

// The settings the form shows.
function settingsInForm() {
  const form = page.form.elements;
  return {
    codepage: form.codepage.value,
    mouse: form.mouse.checked ? "1" : "0",
    scale: form.scale.value,
    winver: form.winver.value,
    wintext: form.wintext.value,
    seconds: form.seconds.value,
  };
}

function readSettings() {
  const query = new URLSearchParams(location.search);
  const settings = { program: "deskquote", ...settingsInForm(), clock: "" };
  for (const name of kSettingNames) {
    if (query.has(name)) settings[name] = query.get(name);
  }
  if (!kPrograms.includes(settings.program)) settings.program = "deskquote";
  return settings;
}

function showSettingsInForm(settings) {
  const form = page.form.elements;
  form.codepage.value = settings.codepage;
  form.mouse.checked = settings.mouse !== "0";
  form.scale.value = settings.scale;
  form.winver.value = settings.winver;
  form.wintext.value = settings.wintext;
  form.seconds.value = settings.seconds;
}

// The settings as the address's query, so that the page's address is a link to this run.
function putSettingsInAddress(settings) {
  const query = new URLSearchParams();
  for (const name of kSettingNames) {
    if (settings[name] !== "" && settings[name] !== undefined) query.set(name, settings[name]);
  }
  history.replaceState(null, "", `${location.pathname}?${query}`);
}

let settings = readSettings();
showSettingsInForm(settings);

// ---- The screen's scale: whole device pixels for each screen pixel.

function wholeScale(availableWidth, availableHeight) {
  const ratio = window.devicePixelRatio || 1;
  const asked = Number.parseInt(settings.scale, 10);
  if (asked >= 1 && asked <= 16) return asked / ratio;
  const fits = Math.floor(Math.min((availableWidth * ratio) / kScreenWidth,
                                   (availableHeight * ratio) / kScreenHeight));
  return Math.max(1, fits) / ratio;
}

function sizeScreen() {
  const full = document.fullscreenElement === page.stage;
  const width = full ? screen.width : page.stage.clientWidth || window.innerWidth;
  const height = full ? screen.height : window.innerHeight * 0.8;
  const scale = wholeScale(width, height);
  for (const element of [document.getElementById("screen"), document.getElementById("desktop")]) {
    element.style.width = `${kScreenWidth * scale}px`;
    element.style.height = `${kScreenHeight * scale}px`;
  }
}

window.addEventListener("resize", sizeScreen);
document.addEventListener("fullscreenchange", () => {
  sizeScreen();
  page.hint.textContent = document.fullscreenElement
    ? "Full screen: the browser takes Esc to leave it; press Esc once more to end deskquote."
    : "Alt+Enter puts the screen in full screen.";
});

// ---- The collection: the bundled one, or the visitor's own from storage.

let ownCollection = null; // {name, bytes: Uint8Array, report}
let storageRefused = false;

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The collection the page kept at the visitor's last visit, which its first script read.
function keptCollection() {
  try {
    if (!early.kept) return null;
    const { name, bytes, report } = JSON.parse(early.kept);
    return { name, bytes: fromBase64(bytes), report };
  } catch {
    return null;
  }
}

// Keeps `collection` for the next visit; false when the browser refuses (a private window,
// a full quota).
function keepCollection(collection) {
  try {
    window.localStorage.setItem(early.storageKey, JSON.stringify({
      name: collection.name, bytes: toBase64(collection.bytes), report: collection.report }));
    return true;
  } catch {
    return false;
  }
}

function forgetCollection() {
  try {
    window.localStorage.removeItem(early.storageKey);
  } catch {
    // Nothing was kept where nothing can be.
  }
}

// The run's collection, once it is there.
async function collectionBytes() {
  return ownCollection ? ownCollection.bytes : early.collectionLoaded;
}

// The run's collection if it is there already, else null.
function collectionBytesNow() {
  return ownCollection ? ownCollection.bytes : early.collection;
}

function showCollection() {
  if (ownCollection) {
    page.collectionStatus.textContent = `Your collection "${ownCollection.name}" is in use` +
      (storageRefused ? "; this browser will not keep it, so it is gone after this visit." : ".");
    page.collectionReport.textContent = ownCollection.report;
    page.collectionReport.hidden = ownCollection.report === "";
    page.collectionRemove.hidden = false;
  } else {
    page.collectionStatus.textContent = "The bundled collection is in use.";
    page.collectionReport.hidden = true;
    page.collectionRemove.hidden = true;
  }
}

// ---- tagtool, for the visitor's file.

let tagtoolFactory = null;

// Runs tagtool with `args` on `files` ({path: bytes}); its exit code, what it wrote, and the
// file at `outputPath` if it made one.
async function runTagtool(args, files, outputPath) {
  if (!tagtoolFactory) tagtoolFactory = (await import("./tagtool.js")).default;
  const lines = [];
  let module = null;
  let output = null;
  const code = await new Promise((resolve) => {
    tagtoolFactory({
      arguments: args,
      print: (line) => lines.push(line),
      printErr: (line) => lines.push(line),
      preRun: [(instance) => {
        module = instance;
        for (const [path, bytes] of Object.entries(files)) module.FS.writeFile(path, bytes);
      }],
      onExit: (status) => {
        if (outputPath && status === 0) {
          // The browser's C library leaves a new file without permissions (its umask is 777).
          module.FS.chmod(outputPath, 0o644);
          output = module.FS.readFile(outputPath);
        }
        resolve(status);
      },
    });
  });
  return { code, text: lines.join("\n"), output };
}

// tagtool's words without its hints of options, " (--long keep cuts them)": the page runs it
// with none, and offers none.
function withoutOptionHints(text) {
  return text.replace(/ \(--[^)]*\)/g, "");
}

function isUtf8(bytes) {
  try {
    new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

function looksLikeFortune(text) {
  return /^%\r?$/m.test(text);
}

// Takes `file` as the visitor's collection: a tags.dat as its bytes, checked; a UTF-8 text
// imported. Anything else, or a file over 1 MB, is refused with one message.
async function takeCollectionFile(file) {
  const refusal = `"${file.name}" cannot be used: choose a tags.dat, or a text file in UTF-8 ` +
    "of at most 1 MB.";
  if (file.size > kLargestCollectionFile) {
    page.collectionStatus.textContent = refusal;
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  let collection;
  if (file.name.toLowerCase() === "tags.dat") {
    const check = await runTagtool(["check", "--codepage", settings.codepage, "/tags.dat"],
                                   { "/tags.dat": bytes });
    const report = check.text.replaceAll("/tags.dat", file.name);
    collection = { name: file.name, bytes, report: report || "tagtool check finds nothing to say." };
  } else if (isUtf8(bytes)) {
    const format = looksLikeFortune(new TextDecoder().decode(bytes)) ? "fortune" : "text";
    const input = `/${file.name.replace(/[^A-Za-z0-9._-]/g, "_")}`;
    const run = await runTagtool(
      ["import", "--from", format, "--codepage", settings.codepage, input, "-o", "/tags.dat"],
      { [input]: bytes }, "/tags.dat");
    if (run.code !== 0 || !run.output) {
      page.collectionStatus.textContent =
        `"${file.name}" could not be imported: ${withoutOptionHints(run.text)}`;
      return;
    }
    collection = { name: file.name, bytes: run.output, report: withoutOptionHints(run.text) };
  } else {
    page.collectionStatus.textContent = refusal;
    return;
  }
  ownCollection = collection;
  storageRefused = !keepCollection(collection);
  showCollection();
  start(settings.program);
}

page.collectionFile.addEventListener("change", () => {
  const [file] = page.collectionFile.files;
  if (file) takeCollectionFile(file);
  page.collectionFile.value = "";
});
for (const target of [page.dropZone, document.body]) {
  target.addEventListener("dragover", (event) => {
    event.preventDefault();
    page.dropZone.classList.add("over");
  });
  target.addEventListener("dragleave", () => page.dropZone.classList.remove("over"));
  target.addEventListener("drop", (event) => {
    event.preventDefault();
    page.dropZone.classList.remove("over");
    const [file] = event.dataTransfer.files;
    if (file) takeCollectionFile(file);
  });
}
page.collectionRemove.addEventListener("click", () => {
  ownCollection = null;
  storageRefused = false;
  forgetCollection();
  showCollection();
  start(settings.program);
});

// ---- Running a program.

let current = null; // the page object of the run under way

// A fresh element in place of `id`'s, so that no handler of an earlier run stays on it.
function freshElement(id) {
  const old = document.getElementById(id);
  const element = old.cloneNode(false);
  old.replaceWith(element);
  return element;
}

// The picture `rgba` (a view of the program's memory) as an image, without a copy. It is put
// on its canvas at once: the view is gone once the program's memory grows.
function imageOver(rgba, width, height) {
  const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
  return new ImageData(pixels, width, height);
}

// An instance of the compiled `module` made in this task, or null where the browser refuses.
function instanceNow(module, imports) {
  try {
    return new WebAssembly.Instance(module, imports);
  } catch {
    return null;
  }
}

// What the web host calls on the page (platform/host/web/web_page.cpp), for one run. Once
// another run starts, this one's calls do nothing and its waits never end.
function pageForRun(program) {
  const screenCanvas = freshElement("screen");
  const desktop = freshElement("desktop");
  screenCanvas.addEventListener("contextmenu", (event) => event.preventDefault());
  desktop.addEventListener("contextmenu", (event) => event.preventDefault());
  const context = screenCanvas.getContext("2d", { alpha: false });
  page.terminal.textContent = "";
  page.terminal.hidden = program !== "linequote";
  desktop.hidden = program !== "saylet";
  // Sized as each is shown (the screen at its first picture), so that laying out the page
  // does not hold up the program's start.
  if (program === "saylet") sizeScreen();
  const run = {
    alive: true,
    program,
    frames: 0,
    collection: null, // the run's tags.dat, as bytes, once its instance is made
    showGraphicsScreen(graphics) {
      if (!run.alive) return;
      screenCanvas.hidden = !graphics;
      page.terminal.hidden = graphics || page.terminal.textContent === "";
      if (graphics) {
        sizeScreen();
        screenCanvas.focus();
      }
    },
    presentScreen(rgba) {
      if (!run.alive) return;
      context.putImageData(imageOver(rgba, kScreenWidth, kScreenHeight), 0, 0);
      ++run.frames;
      screenCanvas.dataset.frames = String(run.frames);
      // For the benchmarks: when the page first showed a program's picture.
      if (performance.getEntriesByName("first-picture").length === 0) {
        performance.mark("first-picture");
      }
    },
    presentWindow(id, left, top, width, height, rgba, visible) {
      if (!run.alive) return;
      let canvas = desktop.querySelector(`canvas[data-id="${id}"]`);
      if (!canvas) {
        canvas = document.createElement("canvas");
        canvas.dataset.id = String(id);
        desktop.append(canvas);
        desktop.focus();
      }
      canvas.width = width;
      canvas.height = height;
      canvas.style.left = `${(left * 100) / kScreenWidth}%`;
      canvas.style.top = `${(top * 100) / kScreenHeight}%`;
      canvas.style.width = `${(width * 100) / kScreenWidth}%`;
      canvas.style.height = `${(height * 100) / kScreenHeight}%`;
      canvas.hidden = !visible;
      canvas.getContext("2d").putImageData(imageOver(rgba, width, height), 0, 0);
      ++run.frames;
      desktop.dataset.frames = String(run.frames);
    },
    removeWindow(id) {
      if (!run.alive) return;
      desktop.querySelector(`canvas[data-id="${id}"]`)?.remove();
    },
    showText(text) {
      if (!run.alive) return;
      page.terminal.textContent = text;
      page.terminal.hidden = !screenCanvas.hidden || text === "";
    },
    sayWords(text) {
      if (!run.alive) return;
      page.saying.textContent = text;
    },
    showMessageBox(text, caption) {
      return new Promise((resolve) => {
        if (!run.alive) return;
        document.getElementById("message-caption").textContent = caption;
        document.getElementById("message-text").textContent = text;
        page.messageBox.hidden = false;
        const ok = document.getElementById("message-ok");
        ok.focus();
        ok.addEventListener("click", () => {
          page.messageBox.hidden = true;
          resolve();
        }, { once: true });
      });
    },
    beep() {
      if (!run.alive) return;
      const audio = new AudioContext();
      const tone = audio.createOscillator();
      tone.frequency.value = 880;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
      tone.onended = () => audio.close();
    },
    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        page.stage.requestFullscreen().catch(() => {
          page.hint.textContent = "This browser would not show the screen in full screen.";
        });
      }
    },
  };
  return run;
}

function environmentFor(run) {
  const environment = {
    TAGLINES_CODEPAGE: settings.codepage,
    TAGLINES_MOUSE: settings.mouse,
    TAGLINES_WINVER: settings.winver,
    TAGLINES_WINTEXT: settings.wintext,
  };
  if (settings.clock) environment.TAGLINES_CLOCK = settings.clock;
  return environment;
}

function ended(run, code) {
  if (!run.alive) return;
  document.body.dataset.state = "ended";
  document.body.dataset.exitCode = String(code);
  const how = run.program === "deskquote"
    ? " (Esc, Close or a left click on the saying ends it)" : "";
  page.status.textContent = `${run.program} has ended${how}, with exit code ${code}.`;
  page.again.textContent = `Start ${run.program} again`;
  page.again.hidden = false;
  page.again.focus();
  for (const canvas of document.querySelectorAll("#desktop canvas")) canvas.remove();
}

async function start(program) {
  if (current) current.alive = false;
  settings.program = program;
  for (const button of document.querySelectorAll("nav button")) {
    button.setAttribute("aria-pressed", String(button.dataset.program === program));
  }
  const run = pageForRun(program);
  current = run;
  document.body.dataset.state = "starting";
  delete document.body.dataset.exitCode;
  page.status.textContent = "";
  page.saying.textContent = "";
  page.again.hidden = true;
  // Only deskquote has a screen to show in full screen: linequote's line is text on the page.
  page.hint.textContent =
    program === "deskquote" ? "Alt+Enter puts the screen in full screen." : "";
  const errors = [];
  const args = program === "saylet" ? [program, settings.seconds] : [program];
  const started = createTaglines({
    taglinesPage: run,
    arguments: args,
    // When the code and the collection are there, as they usually are by the first run, the
    // program is made and started in this task: it draws its first picture before the page is
    // first laid out. Else, or where the browser will not make an instance at once (older
    // ones refused it for a module of this size on the page's thread), it starts as soon as
    // both come.
    instantiateWasm(imports, receive) {
      const collection = collectionBytesNow();
      const instance = early.module && collection && instanceNow(early.module, imports);
      if (instance) {
        run.collection = collection;
        receive(instance);
        return instance.exports;
      }
      Promise.all([collectionBytes(), early.moduleCompiled])
        .then(([later, code]) => {
          run.collection = later;
          return run.alive ? WebAssembly.instantiate(code, imports) : null;
        })
        .then((instance) => instance && receive(instance))
        .catch((error) => {
          if (run.alive) page.status.textContent = `${program} could not start: ${error.message}`;
        });
      return {};
    },
    print: (line) => errors.push(line),
    printErr: (line) => {
      errors.push(line);
      if (run.alive) page.status.textContent = errors.join(" ");
    },
    preRun: [(module) => {
      Object.assign(module.ENV, environmentFor(run));
      document.body.dataset.state = "running";
    }],
    onExit: (code) => ended(run, code),
  });
  // Once the program is under way: the address need not hold up its first picture.
  putSettingsInAddress(settings);
  await started;
}

for (const button of document.querySelectorAll("nav button")) {
  button.addEventListener("click", () => start(button.dataset.program));
}
page.again.addEventListener("click", () => start(settings.program));
page.form.addEventListener("change", () => {
  settings = { ...settings, ...settingsInForm() };
  start(settings.program);
});

ownCollection = keptCollection();
showCollection();
start(settings.program);
