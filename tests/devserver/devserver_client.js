// A small Parse REST client for the integration tests, pointed at the running
// development backend by its generated settings file.
'use strict';

const fs = require('fs');
const path = require('path');

function readSettings() {
  const sourceDir = process.env.OV_SOURCE_DIR || path.resolve(__dirname, '..', '..');
  const file = process.env.OV_DEV_SETTINGS || path.join(sourceDir, 'devserver', 'run', 'ostravine.settings.json');
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: start the backend with devserver/start`);
  return { file, settings: JSON.parse(fs.readFileSync(file, 'utf8')) };
}

const { file: settingsFile, settings } = readSettings();
const sourceDir = process.env.OV_SOURCE_DIR || path.resolve(__dirname, '..', '..');
const devConfig = JSON.parse(fs.readFileSync(path.join(sourceDir, 'devserver', 'config', 'devserver.json'), 'utf8'));
const set = settings.serverSet.server.prod;
const logRecordsFile = path.join(path.dirname(settingsFile), 'log-records.jsonl');

class Client {
  constructor() {
    this.sessionToken = null;
  }

  headers() {
    const headers = {
      'X-Parse-Application-Id': set.appId,
      'X-Parse-REST-API-Key': set.apiKey,
      'X-Parse-Revocable-Session': '1',
      'Content-Type': 'application/json',
    };
    if (this.sessionToken) headers['X-Parse-Session-Token'] = this.sessionToken;
    return headers;
  }

  // {status, body}: body is the decoded JSON reply.
  async request(method, urlPath, body) {
    const response = await fetch(set.endpoint + urlPath, {
      method, headers: this.headers(), body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: response.status, body: await response.json() };
  }

  async signUpAndLogIn(prefix = 'player') {
    const name = `${prefix}-${Date.now()}-${Math.floor(Math.random() * 1e9)}`;
    const signUp = await this.request('POST', 'users', { username: name, password: name });
    if (signUp.body.error) throw new Error(`sign-up failed: ${signUp.body.error}`);
    const login = await this.request('GET', `login?username=${name}&password=${name}`);
    if (login.body.error) throw new Error(`log-in failed: ${login.body.error}`);
    this.sessionToken = login.body.sessionToken;
    this.userId = login.body.objectId;
    return login.body;
  }

  // The function's result; a backend error throws with its code and text.
  async call(name, params = {}) {
    const reply = await this.request('POST', `functions/${name}`, { version: 40, ...params });
    if (reply.body.error !== undefined) {
      const err = new Error(`${name}: ${reply.body.error}`);
      err.code = reply.body.code;
      throw err;
    }
    return reply.body.result;
  }

  // Moves this player's server clock forward (development function, master key).
  async shiftClock(seconds) {
    const response = await fetch(`${set.endpoint}functions/devShiftClock`, {
      method: 'POST',
      headers: { 'X-Parse-Application-Id': set.appId, 'X-Parse-Master-Key': devConfig.masterKey, 'Content-Type': 'application/json' },
      body: JSON.stringify({ userId: this.userId, seconds }),
    });
    const body = await response.json();
    if (body.error) throw new Error(`devShiftClock: ${body.error}`);
  }

  // The rows of one published data table.
  async table(name) {
    if (!this.tables) this.tables = (await this.call('getDataInfo')).attributes;
    const response = await fetch(this.tables[`json_${name}`].url);
    return response.json();
  }
}

// A fresh player after its first afterLogin; with rich, it has also taken the
// sample coupon's 1000 diamonds and every welcome mail.
async function newPlayer({ rich = false } = {}) {
  const client = new Client();
  await client.signUpAndLogIn();
  client.state = await client.call('afterLogin');
  if (rich) {
    await client.call('getCoupon', { couponNum: 'OSTRAVINE2027' });
    client.state = await client.call('mailBox_receiveAll');
  }
  return client;
}

module.exports = { Client, newPlayer, settings, settingsFile, logRecordsFile };
