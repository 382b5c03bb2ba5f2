// What a player's own session may do to each class, Parse's own included:
// create, read, update, delete and find, on its own rows where it has any.
// Everything but signing up, reading itself and linking Facebook is refused,
// and the rows are unchanged afterwards.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

// The REST path of each class; Parse's own classes answer on their own paths too.
const CLASSES = {
  _User: ['classes/_User', 'users'], _Role: ['classes/_Role', 'roles'], _Session: ['classes/_Session', 'sessions'],
  _Installation: ['classes/_Installation', 'installations'], _Audience: ['classes/_Audience', 'push_audiences'],
  _Product: ['classes/_Product'], _PushStatus: ['classes/_PushStatus'], _JobStatus: ['classes/_JobStatus'],
  _JobSchedule: ['classes/_JobSchedule'], _Idempotency: ['classes/_Idempotency'], _Hooks: ['classes/_Hooks'],
  _GlobalConfig: ['classes/_GlobalConfig'], _GraphQLConfig: ['classes/_GraphQLConfig'],
  Azit: ['classes/Azit'], Character: ['classes/Character'], Equipment: ['classes/Equipment'], Mail: ['classes/Mail'],
  Receipt: ['classes/Receipt'], CouponUse: ['classes/CouponUse'], NoSuchClass: ['classes/NoSuchClass'],
};

// A body each class would take from its owner: the fields the game itself writes.
const BODIES = {
  _Role: () => ({ name: `r${Date.now()}`, ACL: { '*': { read: true, write: true } } }),
  _Installation: () => ({ deviceType: 'android', installationId: `i${Date.now()}` }),
  _Audience: () => ({ name: 'all', query: '{}' }),
  Character: () => ({ code: 20001, level: 70 }),
  Receipt: () => ({ receipt: 'mine', kind: 'cash2' }),
};
const bodyOf = (className) => (BODIES[className] || (() => ({ gold: 1e9, level: 70 })))();

const refused = (reply) => reply.status >= 400 && reply.body.error !== undefined;

// Parse answers a few master-only paths (push_audiences/<id>) by closing the
// connection: a refusal too, with nothing read.
async function attemptRequest(player, method, urlPath, body) {
  try {
    return await player.request(method, urlPath, body);
  } catch (err) {
    return { status: 499, body: { error: `connection closed (${err.cause ? err.cause.message : err.message})` } };
  }
}

// The player's own rows of the game's classes, and its session.
async function ownRows(player) {
  const { user } = await player.call('getUser_client');
  const mails = await player.call('mailBox_getMails');
  await player.call('cashPurchase', { productId: 2, receipt: `development-receipt:perm:${Date.now()}-${Math.random()}` });
  await player.call('getCoupon', { couponNum: 'OSTRAVINE2027' });
  return {
    Azit: user.azitPointer.objectId, Character: user.currentCharacterPointer.objectId,
    Equipment: user.currentCharacterPointer.equipSlot1.objectId, Mail: mails[0].objectId,
    _User: user.objectId,
  };
}

test('a player session creates, reads, updates, deletes and finds nothing of any class', async () => {
  const [player, other] = await Promise.all([newPlayer(), newPlayer()]);
  const own = await ownRows(player);
  const before = await player.call('getUser_client');
  const otherRows = { ...(await ownRows(other)) };
  const failures = [];
  const expectRefused = (what, reply) => { if (!refused(reply)) failures.push(`${what}: ${reply.status} ${JSON.stringify(reply.body).slice(0, 120)}`); };

  for (const [className, paths] of Object.entries(CLASSES)) {
    for (const base of paths) {
      const ids = [...new Set([own[className], otherRows[className], 'a1b2c3d4e5'].filter(Boolean))];
      if (className !== '_User') expectRefused(`create ${base}`, await attemptRequest(player, 'POST', base, bodyOf(className)));
      if (className !== '_User') expectRefused(`find ${base}`, await attemptRequest(player, 'GET', base));
      for (const id of ids) {
        if (!(className === '_User' && id === own._User)) expectRefused(`read ${base}/${id}`, await attemptRequest(player, 'GET', `${base}/${id}`));
        expectRefused(`update ${base}/${id}`, await attemptRequest(player, 'PUT', `${base}/${id}`, bodyOf(className)));
        // A delete in a class that does not exist answers {} and deletes nothing; the class stays absent (below).
        if (className !== 'NoSuchClass') expectRefused(`delete ${base}/${id}`, await attemptRequest(player, 'DELETE', `${base}/${id}`));
      }
    }
  }
  // Through a batch as well.
  const batch = await player.request('POST', 'batch', { requests: [
    { method: 'POST', path: '/parse/classes/_Role', body: bodyOf('_Role') },
    { method: 'PUT', path: `/parse/classes/Azit/${own.Azit}`, body: { level: 40 } },
    { method: 'DELETE', path: `/parse/classes/Mail/${own.Mail}` },
  ] });
  expectRefused('batch with a session', await player.request('POST', 'batch', { requests: [
    { method: 'POST', path: '/parse/x/../sessions', body: {} },
  ] }));
  for (const [i, item] of (batch.body || []).entries()) if (!item.error) failures.push(`batch request ${i} succeeded`);
  assert.deepEqual(failures, []);

  const after = await player.call('getUser_client');
  assert.deepEqual(after, { ...before, time: after.time, user: { ...before.user, updatedAt: after.user.updatedAt, stamina_chargedAt: after.user.stamina_chargedAt } });
  assert.equal((await player.call('mailBox_getMails')).some((m) => m.objectId === own.Mail), true);
  assert.equal((await player.schema('NoSuchClass')).status, 400, 'no class was made');
});

test('a player signs up, reads itself, links Facebook, and reads or finds no other user', async () => {
  const [player, other] = await Promise.all([newPlayer(), newPlayer()]);
  const self = await player.request('GET', `users/${player.userId}`);
  assert.equal(self.status, 200);
  assert.equal(self.body.objectId, player.userId);
  const link = await player.request('PUT', `users/${player.userId}`, { facebook: { id: '1', access_token: 't', expiration_date: 'd' } });
  assert.equal(link.status, 200);
  for (const [method, urlPath, body] of [
    ['GET', `users/${other.userId}`], ['GET', 'users'], ['PUT', `users/${other.userId}`, { facebook: null }],
    ['PUT', `users/${player.userId}`, { gold: 1e9 }], ['DELETE', `users/${player.userId}`], ['DELETE', `users/${other.userId}`],
  ]) {
    const reply = await player.request(method, urlPath, body);
    assert.ok(refused(reply), `${method} ${urlPath}: ${reply.status}`);
  }
});
