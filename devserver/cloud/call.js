// How every game function is declared: the body must carry the client
// version, the player's calls need a session, and one player's calls run one
// after another so two quick taps cannot spend the same gold twice. The
// database's lock (playerlock.js) is what holds across server instances; the
// queue of this process only keeps one player's burst from taking a
// connection per call while it waits.
'use strict';

const { withPlayerLock } = require('./playerlock');

const queues = new Map();

function fail(message) {
  throw new Parse.Error(Parse.Error.SCRIPT_FAILED, message);
}

function badInput(message) {
  throw new Parse.Error(Parse.Error.INVALID_JSON, message);
}

// Tests may move one player's clock forward (devShiftClock); kept for the run only.
const clockShifts = new Map();

function nowSeconds(userId) {
  return Math.floor(Date.now() / 1000) + (clockShifts.get(userId) || 0);
}

function oneAtATime(key, task) {
  const previous = queues.get(key) || Promise.resolve();
  const run = previous.catch(() => {}).then(task);
  const tail = run.catch(() => {});
  queues.set(key, tail);
  tail.then(() => { if (queues.get(key) === tail) queues.delete(key); });
  return run;
}

// define(name, handler, {needsUser}); handler({params, user, now}) returns the result.
function define(name, handler, { needsUser = true } = {}) {
  Parse.Cloud.define(name, async (request) => {
    const params = request.params || {};
    if (typeof params.version !== 'number') badInput('version is required');
    if (!needsUser) return handler({ params, now: nowSeconds() });
    if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'login required');
    const userId = request.user.id;
    return oneAtATime(userId, () => withPlayerLock(userId, () => handler({ params, user: request.user, now: nowSeconds(userId) })));
  });
}

// Development only, and only with the master key: {userId, seconds} moves that
// player's server clock forward, so tests can reach the next day.
function defineClockShift() {
  Parse.Cloud.define('devShiftClock', (request) => {
    if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'master key required');
    const { userId, seconds } = request.params || {};
    if (typeof userId !== 'string' || !Number.isInteger(seconds) || seconds < 0) badInput('userId and seconds (>= 0) are required');
    clockShifts.set(userId, (clockShifts.get(userId) || 0) + seconds);
    return { shift: clockShifts.get(userId) };
  });
}

// Readers of request fields; each refuses a missing or mistyped value.
const input = {
  int(params, name, min = -Infinity, max = Infinity) {
    const value = params[name];
    if (!Number.isInteger(value) || value < min || value > max) badInput(`${name} must be a whole number`);
    return value;
  },
  // A number the client may send as numeric text (stage ids, item numbers).
  intOrText(params, name) {
    const value = params[name];
    const number = typeof value === 'string' && /^\d{1,9}$/.test(value) ? Number(value) : value;
    if (!Number.isInteger(number)) badInput(`${name} must be a whole number`);
    return number;
  },
  text(params, name, maxLength = 256) {
    const value = params[name];
    if (typeof value !== 'string' || value.length === 0 || value.length > maxLength) badInput(`${name} must be a text`);
    return value;
  },
  id(params, name) {
    const value = params[name];
    if (typeof value !== 'string' || !/^[A-Za-z0-9]{1,32}$/.test(value)) badInput(`${name} must be an object id`);
    return value;
  },
  ids(params, name, maxCount = 100) {
    const value = params[name];
    if (!Array.isArray(value) || value.length > maxCount) badInput(`${name} must be a list of object ids`);
    for (const id of value) {
      if (typeof id !== 'string' || !/^[A-Za-z0-9]{1,32}$/.test(id)) badInput(`${name} must be a list of object ids`);
    }
    if (new Set(value).size !== value.length) badInput(`${name} names an item twice`);
    return value;
  },
  bool(params, name) {
    const value = params[name];
    if (value !== undefined && typeof value !== 'boolean') badInput(`${name} must be true or false`);
    return value === true;
  },
};

module.exports = { define, defineClockShift, fail, badInput, input };
