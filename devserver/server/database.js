// A pool of our own on the game's database, beside Parse Server's: the
// per-player locks hold one connection for a whole call, and the constraints
// that Parse's schema cannot declare are made through it. A lock waits at
// most 30 s for another call of its player (the connection's own setting, so
// taking it costs one round trip).
'use strict';

const { Pool } = require('pg');
const config = require('./config');

// Parse Server keeps its own pool; two instances of both stay under the
// cluster's default of 100 connections.
const MAX_CONNECTIONS = 30;

let pool;

function database() {
  if (!pool) {
    if (!config.databaseUri) throw new Error('OV_DEV_DATABASE_URI is not set (devserver/start sets it)');
    pool = new Pool({
      connectionString: config.databaseUri,
      max: MAX_CONNECTIONS,
      application_name: 'ostravine-cloud',
      options: '-c lock_timeout=30s',
    });
    // An idle connection that the cluster drops must not take the process down.
    pool.on('error', (err) => console.error(`devserver: database connection lost: ${err.message}`));
  }
  return pool;
}

module.exports = { database };
