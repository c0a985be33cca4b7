'use strict';
// The program's wasm and the data file, of this page's version: fetched from beside the
// page, or, for a page opened from a file (where the browser fetches nothing), taken from
// the scripts that carry them. The data file's download is checked whole before the
// machine may start on it.
(function (files) {
  const carriedBytes = {};
  const stopped = { stopped: 'The download of the game\'s data stopped before its end. Check the connection, ' +
                             'then press Play again to fetch it afresh.' };

  // A script that carries a file gives its bytes here, as base64.
  files.carry = (name, base64) => {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    carriedBytes[name] = bytes;
  };

  // The file's bytes, and whether the response's length showed them whole; words where the
  // download stopped. A file that is not on the server stops the page (files.missing).
  async function download(name) {
    let response;
    try {
      response = await fetch(files.served[name], { cache: 'no-store' });
    } catch (error) {
      return stopped;
    }
    if (!response.ok) {
      files.missing(files.served[name]);
      return new Promise(() => {});
    }
    let bytes;
    try {
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      return stopped;
    }
    // A compressed response's length is that of what was sent, not of the file.
    const length = response.headers.get('Content-Length');
    const sent = response.headers.get('Content-Encoding');
    const measured = length !== null && (sent === null || sent === 'identity');
    if (measured && Number(length) !== bytes.length) return stopped;
    return { bytes, whole: measured };
  }

  async function carried(name) {
    await files.script(files.carried[name]);
    return { bytes: carriedBytes[name], whole: true };
  }

  function get(name) { return files.fromFile ? carried(name) : download(name); }

  // How far the data file's own index says it reaches: a 16-bit count, then per entry its
  // unpacked size, stored size (16 bits each) and offset (32 bits), little-endian. 0 for
  // no plausible index, which the programs refuse with their own words.
  function indexExtent(bytes) {
    if (bytes.length < 2) return 2;
    const count = bytes[0] | bytes[1] << 8;
    if (count === 0 || count > 0xFFFF / 8) return 0;
    let extent = 2 + 8 * count;
    if (bytes.length < extent) return extent;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    for (let at = 2; at < 2 + 8 * count; at += 8) {
      extent = Math.max(extent, view.getUint32(at + 4, true) + view.getUint16(at + 2, true));
    }
    return extent;
  }

  // The data file's bytes, or the words of a download that stopped. Without a length in
  // the response, only the file's own index tells a cut download from a whole one.
  files.dataFile = async (name) => {
    const got = await get(name);
    if (!got.bytes) return got;
    if (!got.whole && indexExtent(got.bytes) > got.bytes.length) return stopped;
    return { bytes: got.bytes };
  };

  // For the host's Module.instantiateWasm: the program's wasm of this version, or the
  // page's words that a file is missing.
  files.instantiateWasm = (imports, receive) => {
    get('sunny_jet.wasm')
      .then((got) => WebAssembly.instantiate(got.bytes, imports))
      .then((made) => receive(made.instance, made.module))
      .catch(() => files.missing(files.served['sunny_jet.wasm']));
    return {};
  };
})(window.sunnyJetFiles);
