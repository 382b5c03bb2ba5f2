// Store receipts. No store can confirm a receipt here, so by default every
// purchase is refused. With development purchases (devserver/start
// --development-purchases, for the scripts and tests that buy through the
// store) the game's simulator buys without a receipt, and any other receipt
// text stands for a store's receipt: it is credited once across all players.
'use strict';

const { fail, badInput } = require('./call');
const { newOwned, M } = require('./state');

const MAX_RECEIPT_LENGTH = 65536;
const SIMULATOR_RECEIPT = 'simulator';

// null for a purchase of the simulator (credited every time), else the receipt text.
function readReceipt(params, developmentPurchases) {
  const receipt = params.receipt;
  const storeless = receipt === undefined || receipt === '' || receipt === SIMULATOR_RECEIPT;
  if (!developmentPurchases) fail(storeless ? 'a purchase needs a store receipt' : 'no store confirmed this receipt');
  if (storeless) return null;
  if (typeof receipt !== 'string' || receipt.length > MAX_RECEIPT_LENGTH) {
    badInput('receipt must be a text');
  }
  return receipt;
}

// True when this receipt already credited this player for this kind of purchase
// (a re-send after a lost reply); a receipt credited to anyone else, or for
// another product, is refused.
async function creditedBefore(receipt, owner, kind) {
  const used = await new Parse.Query('Receipt').equalTo('receipt', receipt).first(M);
  if (!used) return false;
  if (used.get('owner').id === owner.id && used.get('kind') === kind) return true;
  fail('this receipt was already used');
}

// Stores the receipt for this player; the database's unique index refuses a
// receipt that another instance or player stored first.
async function claimReceipt(receipt, owner, kind) {
  try {
    await newOwned('Receipt', owner, { receipt, kind }).save(null, M);
  } catch (err) {
    if (err.code === Parse.Error.DUPLICATE_VALUE) fail('this receipt was already used');
    throw err;
  }
}

module.exports = { readReceipt, creditedBefore, claimReceipt };
