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
// Every server instance over the one database (devserver/start --instances N); the first is the sets'.
const instances = (settings.devServer && settings.devServer.parseEndpoints) || [set.endpoint];
const developmentPurchases = Boolean(settings.devServer && settings.devServer.purchases === 'development');
const logRecordsFile = path.join(path.dirname(settingsFile), 'log-records.jsonl');

class Client {
  // endpoint: the server instance this client talks to.
  constructor(endpoint = set.endpoint) {
    this.endpoint = endpoint;
    this.sessionToken = null;
  }

  // The same player on another instance (the same session).
  on(endpoint) {
    const twin = new Client(endpoint);
    Object.assign(twin, { sessionToken: this.sessionToken, userId: this.userId, username: this.username });
    return twin;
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
    const response = await fetch(this.endpoint + urlPath, {
      method, headers: this.headers(), body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    try {
      return { status: response.status, body: JSON.parse(text) };
    } catch {
      return { status: response.status, body: { error: text } }; // a refusal of Express, in plain text
    }
  }

  async signUpAndLogIn(prefix = 'player') {
    const name = `${prefix}-${Date.now()}-${Math.floor(Math.random() * 1e9)}`;
    const signUp = await this.request('POST', 'users', { username: name, password: name });
    if (signUp.body.error) throw new Error(`sign-up failed: ${signUp.body.error}`);
    const login = await this.request('GET', `login?username=${name}&password=${name}`);
    if (login.body.error) throw new Error(`log-in failed: ${login.body.error}`);
    this.sessionToken = login.body.sessionToken;
    this.userId = login.body.objectId;
    this.username = name;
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

  // A development function with the master key on this client's instance.
  async master(name, params) {
    const response = await fetch(`${this.endpoint}functions/${name}`, {
      method: 'POST',
      headers: { 'X-Parse-Application-Id': set.appId, 'X-Parse-Master-Key': devConfig.masterKey, 'Content-Type': 'application/json' },
      body: JSON.stringify(params),
    });
    const body = await response.json();
    if (body.error) throw new Error(`${name}: ${body.error}`);
    return body.result;
  }

  // Moves this player's server clock forward (kept by this client's instance only).
  async shiftClock(seconds) {
    await this.master('devShiftClock', { userId: this.userId, seconds });
  }

  async setCash(cash) {
    await this.master('devSetCash', { userId: this.userId, cash });
  }

  // The stored schema of a class, read with the master key: {status, body}.
  async schema(className) {
    const response = await fetch(`${this.endpoint}schemas/${className}`, {
      headers: { 'X-Parse-Application-Id': set.appId, 'X-Parse-Master-Key': devConfig.masterKey },
    });
    return { status: response.status, body: await response.json() };
  }

  // {ok, result} or {ok: false, error}: a call whose refusal is an outcome, not a failure.
  async attempt(name, params = {}) {
    try {
      return { ok: true, result: await this.call(name, params) };
    } catch (err) {
      return { ok: false, error: err.message, code: err.code };
    }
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
async function newPlayer({ rich = false, endpoint } = {}) {
  const client = new Client(endpoint);
  await client.signUpAndLogIn();
  client.state = await client.call('afterLogin');
  if (rich) {
    await client.call('getCoupon', { couponNum: 'OSTRAVINE2027' });
    client.state = await client.call('mailBox_receiveAll');
  }
  return client;
}

module.exports = { Client, newPlayer, settings, settingsFile, logRecordsFile, instances, developmentPurchases };
