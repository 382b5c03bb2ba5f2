// Passwords: a sign-up is hashed at the local server's low cost, and an
// account whose hash was made at Parse Server's own cost (an older run's)
// still logs in with its password and only with it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');
const { Client } = require('./devserver_client');

const sourceDir = path.resolve(__dirname, '..', '..');
const bcrypt = require(path.join(sourceDir, 'devserver', 'node_modules', 'bcryptjs'));

const sql = (statement) => execFileSync(path.join(sourceDir, 'devserver', 'sql'), [statement], { encoding: 'utf8' }).trim();
const storedHash = (userId) => sql(`SELECT "_hashed_password" FROM "_User" WHERE "objectId" = '${userId}'`);

test('a sign-up stores a hash of the low cost that logs in', async () => {
  const player = new Client();
  await player.signUpAndLogIn();
  assert.equal(bcrypt.getRounds(storedHash(player.userId)), 4);
});

test('a hash of cost 10 still logs in, with its password only', async () => {
  const player = new Client();
  await player.signUpAndLogIn();
  sql(`UPDATE "_User" SET "_hashed_password" = '${bcrypt.hashSync(player.username, 10)}' WHERE "objectId" = '${player.userId}'`);
  const name = encodeURIComponent(player.username);
  const right = await player.request('GET', `login?username=${name}&password=${name}`);
  assert.equal(right.body.objectId, player.userId);
  assert.ok(right.body.sessionToken);
  const wrong = await player.request('GET', `login?username=${name}&password=${name}x`);
  assert.equal(wrong.body.code, 101);
  assert.equal(bcrypt.getRounds(storedHash(player.userId)), 10);
});
