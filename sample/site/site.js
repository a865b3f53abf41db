// Shared by every page of the sample site: reports what a page sees to the site's
// server, in order, so that a test (or the terminal of `./dev run`) can follow along.
// Without such a server the reports fail quietly and the pages work as before.
"use strict";

const site = (() => {
  const page = document.documentElement.dataset.page || location.pathname;
  let queue = Promise.resolve();
  let seq = 0;

  function report(kind, data) {
    const body = JSON.stringify(Object.assign({ kind, page, pageSeq: seq++ }, data));
    queue = queue
      .then(() => fetch("/log", { method: "POST", headers: { "Content-Type": "application/json" }, body }))
      .catch(() => {});
  }

  // "function" when the client gave this document its script object.
  function bridge() {
    const external = window.external;
    return external && typeof external.JsCallClient === "function" ? "function" : typeof external;
  }

  function rect(element) {
    const r = element.getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
  }

  // Where the page's controls are, so a test can point at them like a player.
  function reportLayout() {
    const controls = {};
    for (const element of document.querySelectorAll("[data-control]")) controls[element.dataset.control] = rect(element);
    report("layout", { inner: [innerWidth, innerHeight], controls });
  }

  addEventListener("load", () => {
    report("load", { href: location.href, bridge: bridge(), externalType: typeof window.external, inner: [innerWidth, innerHeight] });
    reportLayout();
  });
  addEventListener("resize", () => {
    report("resize", { inner: [innerWidth, innerHeight] });
    reportLayout();
  });
  addEventListener("keydown", (e) => report("key", { key: e.key, code: e.code, repeat: e.repeat }), true);
  addEventListener("mousedown", (e) => report("pointer", {
    button: e.button, client: [e.clientX, e.clientY], screen: [e.screenX, e.screenY],
  }), true);

  // Calls the client's script object when this page has one; says so on the page otherwise.
  function call(method, ...args) {
    const external = window.external;
    if (bridge() !== "function") {
      note(`window.external is not available here: ${method}(${args.map(show).join(", ")}) not sent`);
      return;
    }
    report("command", { text: `${method}(${args.map(show).join(", ")})` });
    external[method](...args);
  }

  function show(value) {
    return typeof value === "string" ? JSON.stringify(value) : String(value);
  }

  function note(text) {
    const status = document.getElementById("status");
    if (status) status.textContent = text;
  }

  return { page, report, bridge, call, show, note, reportLayout };
})();
