// What the database itself refuses, whichever server instance asks: a store
// receipt is stored once across all players, a coupon once per player, and
// no currency of a player goes below zero.
'use strict';

const { database } = require('./database');

const UNIQUE_INDEXES = [
  'CREATE UNIQUE INDEX IF NOT EXISTS "Receipt_unique_receipt" ON "Receipt" ("receipt")',
  'CREATE UNIQUE INDEX IF NOT EXISTS "CouponUse_unique_owner_couponNum" ON "CouponUse" ("owner", "couponNum")',
];

const CHECKS = {
  _User_currencies_not_negative: { table: '_User', check: 'gold >= 0 AND cash >= 0 AND stamina >= 0 AND e_stone >= 0' },
};

async function applyConstraints() {
  const db = database();
  try {
    for (const statement of UNIQUE_INDEXES) await db.query(statement);
    for (const [name, { table, check }] of Object.entries(CHECKS)) {
      const present = await db.query('SELECT 1 FROM pg_constraint WHERE conname = $1', [name]);
      if (present.rowCount === 0) await db.query(`ALTER TABLE "${table}" ADD CONSTRAINT "${name}" CHECK (${check})`);
    }
  } catch (err) {
    throw new Error(`the database's constraints cannot be made (${err.message}); rows of an older run break them: delete devserver/run to start afresh`);
  }
}

module.exports = { applyConstraints };
