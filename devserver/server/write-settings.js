// Writes the game settings that point at this backend, and the same addresses
// as shell variables for scripts and tests. Keys the game needs beyond these
// come from a base settings file when one is given.
'use strict';

const fs = require('fs');
const path = require('path');
const config = require('./config');

function baseSettings() {
  const file = process.env.OV_DEV_BASE_SETTINGS || path.join(config.devserverDir, '..', 'assets', 'settings.json');
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
}

// One local server serves every set; each carries the key so the local
// "global" set is accepted as well.
function serverSet(serverName) {
  return { serverName, appId: config.appId, apiKey: config.restKey, endpoint: `${config.parseUrl}/` };
}

const logEndpoint = `http://${config.host}:${config.filesPort}`;
// Every server instance over the one database; the sets above name the first.
const parseEndpoints = (process.env.OV_DEV_PARSE_URLS || `${config.parseUrl}/`).split(' ');
const purchases = config.developmentPurchases ? 'development' : 'store';
const settings = {
  ...baseSettings(),
  serverSet: {
    server: {
      prod: serverSet(config.versionName),
      beta: serverSet('BETA'),
      global: serverSet('GLOBAL'),
    },
  },
  resourceServerUrl: config.filesUrl,
  remoteLog: { endpoint: logEndpoint, token: config.logToken },
  devServer: { url: logEndpoint, nickName: 'devtester', userKey: '10000000000001', parseEndpoints, purchases },
};

const settingsFile = path.join(config.runDir, 'ostravine.settings.json');
fs.writeFileSync(settingsFile, JSON.stringify(settings, null, 2) + '\n');

const env = {
  OV_DEV_SETTINGS: settingsFile,
  OV_DEV_PARSE_URL: `${config.parseUrl}/`,
  OV_DEV_PARSE_URLS: `"${parseEndpoints.join(' ')}"`,
  OV_DEV_PURCHASES: purchases,
  OV_DEV_APP_ID: config.appId,
  OV_DEV_REST_KEY: config.restKey,
  OV_DEV_FILES_URL: config.filesUrl,
  OV_DEV_LOG_URL: `${logEndpoint}/inputs/${config.logToken}/tag/http/`,
  OV_DEV_LOG_RECORDS: config.logRecordsFile,
};
fs.writeFileSync(path.join(config.runDir, 'devserver.env'),
  Object.entries(env).map(([k, v]) => `${k}=${v}`).join('\n') + '\n');
