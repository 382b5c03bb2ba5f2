// Wearing, selling and improving equipment, and the bag size.
'use strict';

const tables = require('./tables');
const game = require('./gamedata');
const { define, fail, input } = require('./call');
const { loadPlayer, save, M } = require('./state');
const { pay } = require('./rewards');
const replies = require('./replies');

const SLOTS = [1, 2, 3, 4, 5, 6, 7];
const MAX_MATERIALS = 5;
const MAX_TRANSCEND_LEVELS = 20;
const TRANSCEND_LEVELS_PER_MATERIAL = 2;
const UNIVERSAL_TRANSCEND = new Set([37035, 37036, 37037, 37038, 37039, 37040, 37041]);
const BAG_STEP = 10;

function item(player, objectId) {
  const found = player.equipments.find((e) => e.id === objectId);
  if (!found) fail(`no item ${objectId} in the bag`);
  return found;
}

function wearer(player, equipment) {
  for (const hero of player.chars.values()) {
    for (const slot of SLOTS) {
      const worn = hero.get(`equipSlot${slot}`);
      if (worn && worn.id === equipment.id) return hero;
    }
  }
  return null;
}

// Items spent or sold must be in the bag and worn by nobody.
function freeItems(player, ids) {
  return ids.map((id) => {
    const equipment = item(player, id);
    if (wearer(player, equipment)) fail('an item that is worn cannot be used up or sold');
    return equipment;
  });
}

function sellPrice(equipment) {
  const base = game.equipmentDefinition(equipment.get('equipNo')).basePrice;
  return Math.floor(base * equipment.get('grade') + (base / 30) * equipment.get('level'));
}

async function removeItems(player, gone) {
  await Parse.Object.destroyAll(gone, M);
  player.equipments = player.equipments.filter((e) => !gone.includes(e));
}

function goldAndBag(player) {
  return { gold: player.user.get('gold'), equipments: replies.equipments(player) };
}

define('equipEquipment', async ({ params, user, now }) => {
  const equipId = input.id(params, 'equipId');
  const slot = input.int(params, 'equipSlot', 1, 7);
  const player = await loadPlayer(user, now);
  const equipment = item(player, equipId);
  const definition = game.equipmentDefinition(equipment.get('equipNo'));
  if (definition.equipSlot !== slot) fail('this item does not go in that slot');
  const hero = player.char;
  if (definition.charLimit !== 20000 && definition.charLimit !== hero.get('code')) fail('this hero cannot wear that item');
  const other = wearer(player, equipment);
  if (other && other.id !== hero.id) fail('another hero wears that item');
  hero.set(`equipSlot${slot}`, equipment);
  await save(hero);
  return replies.row(hero);
});

define('unequipEquipment', async ({ params, user, now }) => {
  const slot = input.int(params, 'equipSlot', 1, 7);
  const player = await loadPlayer(user, now);
  player.char.unset(`equipSlot${slot}`);
  await save(player.char);
  return replies.row(player.char);
});

async function sell(player, ids) {
  const sold = freeItems(player, ids);
  player.user.increment('gold', sold.reduce((sum, e) => sum + sellPrice(e), 0));
  await save(player.user);
  await removeItems(player, sold);
  return goldAndBag(player);
}

define('sellEquipment', async ({ params, user, now }) => {
  const equipId = input.id(params, 'equipId');
  return sell(await loadPlayer(user, now), [equipId]);
});

define('sellItems', async ({ params, user, now }) => {
  const ids = input.ids(params, 'equipIds');
  if (ids.length === 0) fail('nothing to sell');
  return sell(await loadPlayer(user, now), ids);
});

function materialsFor(player, target, ids) {
  if (ids.length === 0 || ids.length > MAX_MATERIALS) fail(`between 1 and ${MAX_MATERIALS} materials`);
  if (ids.includes(target.id)) fail('an item cannot be its own material');
  return freeItems(player, ids);
}

function levelCap(equipment) {
  return game.gradeRow(equipment.get('grade')).maxLevel + equipment.get('transcendLevel');
}

define('reinforceEquipment', async ({ params, user, now }) => {
  const equipId = input.id(params, 'equipId');
  const ids = input.ids(params, 'materialIds', MAX_MATERIALS);
  const player = await loadPlayer(user, now);
  const target = item(player, equipId);
  const materials = materialsFor(player, target, ids);
  const grade = game.gradeRow(target.get('grade'));
  if (target.get('level') >= levelCap(target)) fail('this item is at its highest level');
  pay(player.user, 'gold', grade.fortifyGoldNeeded * materials.length);
  let exp = target.get('exp');
  for (const material of materials) {
    const row = tables.rows('equiplevelinfo').find((r) => r.materialGrade === material.get('grade') && r.materialLevel === material.get('level'));
    exp += row ? row.materialExp : 0;
  }
  let level = target.get('level');
  while (exp >= grade.maxExp && level < levelCap(target)) {
    exp -= grade.maxExp;
    level += 1;
  }
  target.set({ level, exp: level >= levelCap(target) ? 0 : exp });
  await save(player.user, target);
  await removeItems(player, materials);
  return goldAndBag(player);
});

// A fully fortified item rises one grade and starts again at level 0.
define('evoloveEquipment', async ({ params, user, now }) => {
  const equipId = input.id(params, 'equipId');
  const player = await loadPlayer(user, now);
  const target = item(player, equipId);
  const grade = game.gradeRow(target.get('grade'));
  if (target.get('grade') >= game.MAX_GRADE) fail('this item is at the highest grade');
  if (target.get('level') < grade.maxLevel) fail('fortify the item to its highest level first');
  pay(player.user, 'gold', grade.evolveGoldNeeded);
  pay(player.user, 'e_stone', grade.stoneNeeded);
  target.set({ grade: target.get('grade') + 1, level: 0, exp: 0 });
  await save(player.user, target);
  return { ...goldAndBag(player), e_stone: player.user.get('e_stone') };
});

// Grade-8 items of the same family, or the universal stones, raise the level cap.
define('transcendEquipment', async ({ params, user, now }) => {
  const equipId = input.id(params, 'equipId');
  const ids = input.ids(params, 'materialIds', MAX_MATERIALS);
  const player = await loadPlayer(user, now);
  const target = item(player, equipId);
  if (target.get('grade') !== game.MAX_GRADE) fail('only items of the highest grade transcend');
  const family = game.equipmentDefinition(target.get('equipNo')).beyondNo;
  const materials = materialsFor(player, target, ids);
  for (const material of materials) {
    const beyondNo = game.equipmentDefinition(material.get('equipNo')).beyondNo;
    const fits = UNIVERSAL_TRANSCEND.has(beyondNo) || (beyondNo === family && material.get('grade') === game.MAX_GRADE);
    if (!fits) fail('that material cannot transcend this item');
  }
  const levels = Math.min(MAX_TRANSCEND_LEVELS, target.get('transcendLevel') + TRANSCEND_LEVELS_PER_MATERIAL * materials.length);
  pay(player.user, 'gold', game.gradeRow(game.MAX_GRADE).fortifyGoldNeeded * materials.length);
  target.set('transcendLevel', levels);
  await save(player.user, target);
  await removeItems(player, materials);
  return goldAndBag(player);
});

define('expandInventory', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  const size = player.char.get('maxInventoryCount');
  if (size >= game.MAX_BAG_SLOTS) fail('Can not expand anymore.');
  const price = game.bagExpansionPrices().find((row) => row.currentMax === size);
  if (!price) fail(`no expansion price for a bag of ${size}`);
  pay(player.user, 'cash', price.needDia);
  player.char.set('maxInventoryCount', size + BAG_STEP);
  await save(player.user, player.char);
  return { maxInventoryCount: size + BAG_STEP, cash: player.user.get('cash') };
});
