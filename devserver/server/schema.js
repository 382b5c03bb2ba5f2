// Class-level permissions of every class Parse keeps in the database, its own
// included: the game's classes and Parse's roles, sessions, installations
// and products are read and written by cloud code only (with the
// master key); a client may sign up, log in, read itself and change its own
// user through the user-update filter in cloud/users.js. Parse's in-memory
// classes take no permissions: cloud/guards.js closes them.
'use strict';

const config = require('./config');
const tables = require('../cloud/tables');

const MASTER_ONLY = { find: {}, count: {}, get: {}, create: {}, update: {}, delete: {}, addField: {}, protectedFields: {} };

const pointer = (targetClass) => ({ type: 'Pointer', targetClass });
const NUMBER = { type: 'Number' };

// Every pointer the cloud code stores is declared up front: an instance that
// met a pointer column only after it started would read it as a bare id.
const heroPointers = Object.fromEntries(tables.rows('charbaseinfo').map((hero) => [`char${hero.id}`, pointer('Character')]));
const slotPointers = Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((slot) => [`equipSlot${slot}`, pointer('Equipment')]));

const CLASSES = {
  _User: {
    // The currencies are declared so that the database can refuse a negative one (constraints.js).
    fields: {
      facebook: { type: 'Object' }, gold: NUMBER, cash: NUMBER, stamina: NUMBER, e_stone: NUMBER,
      azitPointer: pointer('Azit'), currentCharacterPointer: pointer('Character'), ...heroPointers,
    },
    classLevelPermissions: {
      find: {}, count: {}, get: { requiresAuthentication: true }, create: { '*': true },
      update: { requiresAuthentication: true }, delete: {}, addField: {}, protectedFields: { '*': [] },
    },
  },
  _Installation: { fields: {} },
  _Role: { fields: {} },
  _Session: { fields: {} },
  _Product: { fields: {} },
  Azit: { fields: { owner: pointer('_User') } },
  Character: { fields: { owner: pointer('_User'), ...slotPointers } },
  Equipment: { fields: { owner: pointer('_User') } },
  Mail: { fields: { owner: pointer('_User'), timeLimit: { type: 'Date' } } },
  Receipt: { fields: { owner: pointer('_User'), receipt: { type: 'String' }, kind: { type: 'String' } } },
  CouponUse: { fields: { owner: pointer('_User'), couponNum: { type: 'String' } } },
};

async function schemaRequest(method, className, body) {
  const response = await fetch(`${config.parseUrl}/schemas/${className}`, {
    method,
    headers: {
      'X-Parse-Application-Id': config.appId,
      'X-Parse-Master-Key': config.masterKey,
      'Content-Type': 'application/json',
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { ok: response.ok, body: await response.json() };
}

async function applySchema() {
  for (const [className, classSchema] of Object.entries(CLASSES)) {
    const classLevelPermissions = classSchema.classLevelPermissions || MASTER_ONLY;
    const existing = await schemaRequest('GET', className);
    if (!existing.ok) {
      const created = await schemaRequest('POST', className, { className, fields: classSchema.fields, classLevelPermissions });
      if (!created.ok) throw new Error(`schema of ${className}: ${created.body.error}`);
      continue;
    }
    const missing = {};
    for (const [field, type] of Object.entries(classSchema.fields)) {
      if (!existing.body.fields || !existing.body.fields[field]) missing[field] = type;
    }
    const updated = await schemaRequest('PUT', className, { className, fields: missing, classLevelPermissions });
    if (!updated.ok) throw new Error(`schema of ${className}: ${updated.body.error}`);
  }
}

module.exports = { applySchema };
