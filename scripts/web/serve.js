// Serves a folder over HTTP on 127.0.0.1 as a plain static host does: files with their types and
// nothing more (no special headers). `node serve.js DIR [PORT]` prints the address and serves
// until stopped; port 0 (the default) takes a free one. The browser test starts it the same way.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
};

function serve(folder, port, onListening) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    // Nothing outside the folder is ever served.
    if (!file.startsWith(root + path.sep)) return response.writeHead(403).end();
    fs.readFile(file, (error, bytes) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                                'Content-Length': bytes.length, 'Cache-Control': 'no-cache' });
      response.end(bytes);
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(`http://127.0.0.1:${server.address().port}/`));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(2);
  }
  const number = Number(port || 0);
  if (!Number.isInteger(number) || number < 0 || number > 65535) {
    console.error(`serve.js: the port must be a whole number from 0 to 65535, not "${port}".`);
    process.exit(2);
  }
  serve(folder, number, (address) => console.log(`Serving ${folder} at ${address} (Ctrl+C stops)`));
}
