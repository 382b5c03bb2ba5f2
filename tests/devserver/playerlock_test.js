// One player's calls wait for that player's lock in the database, whoever
// holds it (another server instance), and a holder that dies (kill -9) frees it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { newPlayer, settingsFile } = require('./devserver_client');

const sourceDir = path.resolve(__dirname, '..', '..');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A process of its own that takes the player's lock as cloud/playerlock.js does and keeps it.
function holdLock(userId) {
  const port = execFileSync(path.join(sourceDir, 'devserver', 'sql'), ['SELECT inet_server_port()'], { encoding: 'utf8' }).trim();
  const password = fs.readFileSync(path.join(path.dirname(settingsFile), 'pg-password'), 'utf8').trim();
  const script = `
    const { Client } = require(${JSON.stringify(path.join(sourceDir, 'devserver', 'node_modules', 'pg'))});
    const db = new Client({ connectionString: process.env.URI });
    db.connect()
      .then(() => db.query('SELECT pg_advisory_lock(4301, hashtext($1))', [process.env.USER_ID]))
      .then(() => console.log('locked'));
    setInterval(() => {}, 1000);`;
  const holder = spawn(process.execPath, ['-e', script], {
    env: { URI: `postgres://ostravine:${password}@127.0.0.1:${port}/ostravine`, USER_ID: userId },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve) => holder.stdout.on('data', (d) => { if (String(d).includes('locked')) resolve(holder); }));
}

test('a call waits while another process holds the player\'s lock, and goes on once that process is killed', async () => {
  const [player, bystander] = await Promise.all([newPlayer(), newPlayer()]);
  const holder = await holdLock(player.userId);
  let answered = false;
  const call = player.call('getFreeGift', { giftNum: 1 }).then((reply) => { answered = true; return reply; });
  await bystander.call('getUser_client'); // another player is not held up
  await sleep(1500);
  assert.equal(answered, false, 'the call waited for the lock');
  holder.kill('SIGKILL');
  const reply = await call;
  assert.equal(reply.gold, player.state.user.gold + 500);
});
