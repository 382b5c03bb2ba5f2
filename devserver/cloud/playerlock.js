// One player's calls run one after another on every server instance: a call
// holds that player's advisory lock in PostgreSQL until it has answered. The
// lock lives on a connection of its own, so an instance that dies (kill -9)
// frees it with its connection.
'use strict';

const { database } = require('../server/database');

const LOCK_SPACE = 4301; // the first key of the two-key advisory locks, for the game's players

function busy() {
  return new Parse.Error(Parse.Error.SCRIPT_FAILED, 'the server is busy with this player; try again');
}

async function withPlayerLock(userId, task) {
  const connection = await database().connect();
  let broken = false;
  try {
    try {
      await connection.query('SELECT pg_advisory_lock($1, hashtext($2))', [LOCK_SPACE, userId]);
    } catch (err) {
      console.error(`devserver: no lock for player ${userId}: ${err.message}`);
      throw busy();
    }
    try {
      return await task();
    } finally {
      await connection.query('SELECT pg_advisory_unlock($1, hashtext($2))', [LOCK_SPACE, userId]).catch(() => {
        broken = true; // closing the connection frees the lock
      });
    }
  } finally {
    connection.release(broken);
  }
}

module.exports = { withPlayerLock };
