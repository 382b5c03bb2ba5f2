// Where a backend's time goes: with OV_DEV_REQUEST_TIMES=FILE, every answered
// request adds one JSON line to FILE: when it came (epoch ms), how long the
// server took to answer it (ms), its method, path (no query) and status.
'use strict';

const fs = require('fs');

function requestTimes(file) {
  return (req, res, next) => {
    const began = process.hrtime.bigint();
    const at = Date.now();
    res.on('finish', () => {
      const ms = Number(process.hrtime.bigint() - began) / 1e6;
      const line = { at, ms: Math.round(ms * 100) / 100, method: req.method, path: req.originalUrl.split('?')[0], status: res.statusCode };
      fs.appendFile(file, JSON.stringify(line) + '\n', () => {});
    });
    next();
  };
}

module.exports = { requestTimes };
