// The resource server and the remote-log sink: the status file, the data-table
// files named by getDataInfo, the resource packs, the log input path, and the
// older development log-in under /Login/.
// Every file is looked up in a closed set of names; a request never builds a path.
'use strict';

const fs = require('fs');
const path = require('path');
const express = require('express');
const tables = require('../cloud/tables');
const banners = require('../cloud/banners');
const { createDevLogin } = require('./devlogin');
const { requestTimes } = require('./requesttimes');

const PACK_NAME = /^ostravine_resouces_v\d{2}(_eng)?\.zip$/;
const MAX_LOG_RECORD_BYTES = 256 * 1024;

function statusDocument(config) {
  const document = JSON.parse(fs.readFileSync(path.join(config.dataDir, 'status.json'), 'utf8'));
  document[0].TARGET_RESOURCE_VERSION = config.targetResourceVersion;
  return document;
}

function appendLogRecord(config, body) {
  let record;
  try {
    record = JSON.parse(body);
  } catch {
    return false;
  }
  if (record === null || typeof record !== 'object' || Array.isArray(record)) return false;
  fs.appendFileSync(config.logRecordsFile, JSON.stringify(record) + '\n');
  return true;
}

function createFilesApp(config) {
  const app = express();
  app.disable('x-powered-by');
  if (config.requestTimesFile) app.use(requestTimes(config.requestTimesFile));
  const status = statusDocument(config);

  app.get('/health', (req, res) => res.json({ status: 'ok' }));
  app.use('/Login', createDevLogin());

  app.get(`/status_${config.versionName}.json`, (req, res) => res.json(status));

  app.get('/tables/:name', (req, res) => {
    const table = tables.byFileName(req.params.name);
    if (!table) return res.status(404).json({ error: 'no such table file' });
    res.type('application/json').send(table.text);
  });

  app.get('/:name', (req, res, next) => {
    if (!banners.isBannerName(req.params.name)) return next();
    const file = path.join(config.bannersDir, req.params.name);
    if (!fs.existsSync(file)) return res.status(404).json({ error: 'banners not painted; see docs/devserver.md' });
    res.sendFile(file, { dotfiles: 'deny', headers: { 'Content-Type': 'image/png' } });
  });

  app.get('/:name', (req, res, next) => {
    if (!PACK_NAME.test(req.params.name)) return next();
    const file = path.join(config.packsDir, req.params.name);
    if (!fs.existsSync(file)) return res.status(404).json({ error: 'pack not built; see docs/devserver.md' });
    res.sendFile(file, { dotfiles: 'deny', headers: { 'Content-Type': 'application/zip' } });
  });

  const logText = express.text({ type: () => true, limit: MAX_LOG_RECORD_BYTES });
  app.post(['/inputs/:token/tag/http', '/inputs/:token/tag/http/'], logText, (req, res) => {
    if (req.params.token !== config.logToken) return res.status(403).json({ response: 'unknown token' });
    if (!appendLogRecord(config, typeof req.body === 'string' ? req.body : '')) {
      return res.status(400).json({ response: 'body is not a JSON object' });
    }
    res.json({ response: 'ok' });
  });

  app.use((req, res) => res.status(404).json({ error: 'not found' }));
  return app;
}

module.exports = { createFilesApp };
