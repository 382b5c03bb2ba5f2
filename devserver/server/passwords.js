// Passwords are hashed at the cost the settings give (config/devserver.json:
// bcrypt's lowest). Parse Server hashes at cost 10, some 50 to 100 ms of CPU
// for every sign-up and log-in, most of a first start's wait on this local
// server. A log-in checks a hash at the cost it was made with, so accounts of
// older runs still log in.
'use strict';

const bcrypt = require('bcryptjs');
const config = require('./config');
const parsePasswords = require('parse-server/lib/password');

function hashPasswordsCheaply() {
  if (typeof parsePasswords.hash !== 'function') {
    throw new Error('parse-server/lib/password has no hash(): check server/passwords.js against this Parse Server');
  }
  parsePasswords.hash = (password) => bcrypt.hash(password, config.passwordHashCost);
}

module.exports = { hashPasswordsCheaply };
