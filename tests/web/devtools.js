// A headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe):
// no port, no WebSocket library, and the browser is Debian's own, never a downloaded one.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  /// Starts Chromium with a new empty profile; `log` hears the page's console lines.
  static async launch({ binary = 'chromium', log = () => {} } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessera-chromium-'));
    const args = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      // A software WebGL: the machine has no GPU, and the game's renderer needs WebGL.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--no-default-browser-check', '--mute-audio',
      'about:blank',
    ];
    // Chromium refuses to run as root without this; as anyone else its sandbox stays on.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    // In a process group of its own, so closing ends its helper processes too.
    const child = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
    const browser = new Browser(child, profile, log, () => stderr);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile, log, stderr) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.stderr = stderr;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.on('exit', (code) => {
      for (const { reject } of this.waiting.values())
        reject(new Error(`chromium exited (${code}): ${this.stderr()}`));
      this.waiting.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  /// A new tab: in its own browsing context (its own storage and cookies), or beside `besides`.
  async newPage({ besides = undefined } = {}) {
    let browserContextId = besides && besides.browserContextId;
    if (!besides) ({ browserContextId } = await this.send('Target.createBrowserContext'));
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    page.browserContextId = browserContextId;
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    return page;
  }

  async close() {
    const waited = (ms) => new Promise((r) => setTimeout(r, ms));
    this.send('Browser.close').catch(() => {});  // it may be gone already
    await Promise.race([this.exited, waited(5000)]);
    try {
      process.kill(-this.child.pid, 'SIGKILL');  // what is left of its group
    } catch (e) { /* all gone */ }
    await waited(100);
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.events = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled')
        browser.log(m.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' '));
      if (m.method === 'Runtime.exceptionThrown')
        browser.log('exception: ' + JSON.stringify(m.params.exceptionDetails.exception?.description ||
                                                    m.params.exceptionDetails.text));
      this.events.push(m);
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  /// The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  /// Waits until `expression` is true in the page; fails after `seconds` saying `what`.
  async waitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      let value = false;
      try { value = await this.evaluate(expression); } catch (e) { /* the page may be loading */ }
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what || expression}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}

module.exports = { Browser, Page };
