// Paying and granting: currencies live on the user row, equipment becomes new rows.
'use strict';

const game = require('./gamedata');
const { fail } = require('./call');
const { newEquipment } = require('./state');

const CURRENCY_FIELD = {
  [game.GOLD]: 'gold',
  [game.DIAMONDS]: 'cash',
  [game.FATE]: 'stamina',
  [game.EVOLUTION_STONE]: 'e_stone',
};
const SHORTAGE = { gold: 'not enough gold', cash: 'not enough diamonds', stamina: 'not enough fate', e_stone: 'not enough evolution stones' };

function pay(user, field, amount) {
  if (amount <= 0) return;
  if ((user.get(field) || 0) < amount) fail(SHORTAGE[field]);
  user.increment(field, -amount);
}

function bagFree(player) {
  return player.char.get('maxInventoryCount') - player.equipments.length;
}

// Grants count of itemNo; new equipment rows are appended to player.equipments
// (unsaved) and returned.
function grant(player, itemNo, count, { grade, quality = 1 } = {}) {
  const field = CURRENCY_FIELD[itemNo];
  if (field) {
    player.user.increment(field, count);
    return [];
  }
  if (!game.isKnownItem(Number(itemNo))) fail(`unknown item ${itemNo}`);
  if (bagFree(player) < count) fail('the bag is full');
  const made = [];
  for (let i = 0; i < count; i++) {
    const definition = game.equipmentDefinition(Number(itemNo));
    const itemGrade = Math.min(game.MAX_GRADE, grade || definition.bornGrade);
    made.push(newEquipment(player.user, Number(itemNo), itemGrade, { quality }));
  }
  player.equipments.push(...made);
  return made;
}

module.exports = { pay, grant, bagFree };
