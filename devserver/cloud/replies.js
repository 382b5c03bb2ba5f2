// The shapes the game reads: Parse rows turned into plain JSON records.
'use strict';

const USER_FIELDS = [
  'username', 'hunting_ticket', 'last_login_time', 'rolled_count', 'buystamina_count', 'gold', 'cash',
  'e_stone', 'stamina', 'stamina_chargedAt', 'buygold_count', 'flatRateDayCount', 'ifShowedEvent',
  'last_sn_time', 'items', 'configs',
];
const HIDDEN_FIELDS = new Set(['owner', 'ACL', 'objectId', 'createdAt', 'updatedAt']);

function pointer(object) {
  return { __type: 'Pointer', className: object.className, objectId: object.id };
}

function stamps(object) {
  return {
    objectId: object.id,
    createdAt: object.createdAt ? object.createdAt.toISOString() : undefined,
    updatedAt: object.updatedAt ? object.updatedAt.toISOString() : undefined,
  };
}

// Every stored field; references to other rows become pointers (they carry objectId).
function row(object) {
  const out = stamps(object);
  for (const [key, value] of Object.entries(object.attributes)) {
    if (HIDDEN_FIELDS.has(key) || value === undefined || value === null) continue;
    if (value instanceof Parse.Object) out[key] = pointer(value);
    else if (value instanceof Date) out[key] = { __type: 'Date', iso: value.toISOString() };
    else out[key] = value;
  }
  return out;
}

function equipments(player) {
  return player.equipments.map(row);
}

// The whole player state: {user, equipment, time}.
function userData(player, now) {
  const user = stamps(player.user);
  for (const field of USER_FIELDS) {
    const value = player.user.get(field);
    if (value !== undefined && value !== null) user[field] = value;
  }
  if (!user.items) user.items = {};
  user.azitPointer = row(player.azit);
  user.currentCharacterPointer = row(player.char);
  for (const [code, hero] of player.chars) user[`char${code}`] = row(hero);
  return { user, equipment: equipments(player), time: now };
}

function mail(object) {
  const out = {
    objectId: object.id,
    sender: object.get('sender'),
    message: object.get('message'),
    itemNo: object.get('itemNo'),
    itemCount: object.get('itemCount'),
  };
  const limit = object.get('timeLimit');
  if (limit) out.timeLimit = { __type: 'Date', iso: limit.toISOString() };
  return out;
}

module.exports = { row, equipments, userData, mail };
