// Development backend configuration: the checked-in defaults, with the ports,
// folders and database address taken from the environment the start script sets.
'use strict';

const fs = require('fs');
const path = require('path');

const devserverDir = path.resolve(__dirname, '..');
const defaults = JSON.parse(fs.readFileSync(path.join(devserverDir, 'config', 'devserver.json'), 'utf8'));

function intFromEnv(name, fallback, min, max) {
  const text = process.env[name];
  if (text === undefined || text === '') return fallback;
  const value = Number(text);
  if (!Number.isInteger(value) || value < min || value > max) {
    throw new Error(`${name} must be a whole number from ${min} to ${max}, got "${text}"`);
  }
  return value;
}

const port = (name, fallback) => intFromEnv(name, fallback, 1, 65535);

const runDir = process.env.OV_DEV_RUN_DIR || path.join(devserverDir, 'run');
const parsePort = port('OV_DEV_PARSE_PORT', defaults.ports.parse);
// Instances beyond the first serve the cloud functions only, over the same database.
const instance = intFromEnv('OV_DEV_INSTANCE', 1, 1, 9);
const purchases = process.env.OV_DEV_PURCHASES || 'store';
if (!['store', 'development'].includes(purchases)) throw new Error(`OV_DEV_PURCHASES must be "store" or "development", got "${purchases}"`);
const filesPort = port('OV_DEV_FILES_PORT', defaults.ports.files);

module.exports = {
  devserverDir,
  runDir,
  dataDir: path.join(devserverDir, 'data'),
  packsDir: process.env.OV_DEV_PACKS_DIR || path.join(runDir, 'packs'),
  bannersDir: path.join(runDir, 'banners'),
  logRecordsFile: path.join(runDir, 'log-records.jsonl'),
  host: '127.0.0.1',
  parsePort,
  filesPort,
  parseMount: '/parse',
  parseUrl: `http://127.0.0.1:${parsePort}/parse`,
  filesUrl: `http://127.0.0.1:${filesPort}/`,
  databaseUri: process.env.OV_DEV_DATABASE_URI || '',
  // A file to which every answered request adds a line with its time (server/requesttimes.js).
  requestTimesFile: process.env.OV_DEV_REQUEST_TIMES || '',
  appId: defaults.appId,
  restKey: defaults.restKey,
  masterKey: defaults.masterKey,
  logToken: defaults.logToken,
  passwordHashCost: defaults.passwordHashCost.rounds,
  versionName: defaults.versionName,
  clientVersion: defaults.clientVersion,
  developmentGrant: defaults.developmentGrant || { allHeroes: false },
  instance,
  // Purchases answered without a store (see cloud/receipts.js); off unless the start asks for them.
  developmentPurchases: purchases === 'development',
  targetResourceVersion: intFromEnv('OV_DEV_RESOURCE_VERSION', defaults.targetResourceVersion, 42, 50),
};
