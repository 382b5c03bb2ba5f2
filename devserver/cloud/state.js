// The player's state in Parse classes: the user row holds currencies and
// pointers, Azit the hideout, Character one row per owned hero (with its
// stage records), Equipment one row per item. Only cloud code writes them.
'use strict';

const config = require('../server/config');
const game = require('./gamedata');
const tables = require('./tables');
const starter = require('./starter');

const M = { useMasterKey: true };

function masterOnlyAcl() {
  return new Parse.ACL();
}

function newOwned(className, owner, fields) {
  const object = new Parse.Object(className);
  object.setACL(masterOnlyAcl());
  object.set('owner', owner);
  object.set(fields);
  return object;
}

function newHero(owner, code, now) {
  const skills = Object.fromEntries(game.DEFAULT_SKILLS.map((key) => [key, 1]));
  return newOwned('Character', owner, {
    code, level: 1, exp: 0, acc_level: 1, awake_count: 0, skill_point: 0, skills,
    package_lv: 0, last_rebirth_time: now - 86400, maxInventoryCount: 30, stages: [],
  });
}

function newEquipment(owner, equipNo, grade, extra = {}) {
  const definition = game.equipmentDefinition(equipNo);
  if (!definition) throw new Error(`equipment ${equipNo} is not in the sample tables`);
  return newOwned('Equipment', owner, {
    equipNo, grade: grade || definition.bornGrade, level: 0, exp: 0, quality: 1, transcendLevel: 0,
    options: [], special: [], ...extra,
  });
}

async function query(className, user) {
  return new Parse.Query(className).equalTo('owner', user).ascending('createdAt').limit(1000).find(M);
}

function isDevelopmentAccount(user) {
  return new RegExp(config.developmentGrant.usernamePattern || '$^').test(user.get('username') || '');
}

function hasDevelopmentGrant(user) {
  return Boolean(config.developmentGrant.allHeroes) && isDevelopmentAccount(user);
}

// Development accounts may enter the weekday dungeons on any day (unattended runs of every stage).
function opensEveryWeekday(user) {
  return Boolean(config.developmentGrant.anyWeekday) && isDevelopmentAccount(user);
}

// The granted heroes, each wearing its weapon, and the dress on the first hero.
async function grantAllHeroes(user, firstHero, now) {
  const heroes = starter.grantedHeroes.map((row) => newHero(user, row.code, now));
  const weapons = starter.grantedHeroes.map((row) => newEquipment(user, row.weapon));
  const dress = newEquipment(user, starter.grantedDress);
  const bag = starter.grantedBag.map(({ equipNo, grade, level = 0, quality = 1 }) =>
    newEquipment(user, equipNo, grade, { level, quality }));
  await Parse.Object.saveAll([...heroes, ...weapons, dress, ...bag], M);
  heroes.forEach((hero, i) => hero.set('equipSlot1', weapons[i]));
  firstHero.set('equipSlot5', dress);
  starter.grantedBag.forEach((row, i) => {
    const wearer = heroes.find((hero) => hero.get('code') === row.wornBy);
    if (wearer) wearer.set(`equipSlot${game.equipmentDefinition(row.equipNo).equipSlot}`, bag[i]);
  });
  await Parse.Object.saveAll([...heroes, firstHero], M);
  return Object.fromEntries(starter.grantedHeroes.map((row, i) => [`char${row.code}`, heroes[i]]));
}

// A fresh account: hero 20001 with a few items, hideout level 1, full fate,
// sample mails; with the development grant all four heroes.
async function createAccount(user, now) {
  // Chapters without an opening stage are open from the start.
  const diaryInfo = tables.rows('diarylist').filter((d) => !d.openStageID).map((d) => ({ id: d.diaryId }));
  const azit = newOwned('Azit', user, { level: 1, exp: 0, diary_info: diaryInfo, eventscene_info: [] });
  const hero = newHero(user, 20001, now);
  const items = starter.equipment.map((row) => newEquipment(user, row.equipNo, row.grade));
  await Parse.Object.saveAll([azit, hero, ...items], M);
  hero.set('equipSlot1', items[0]);
  await hero.save(null, M);
  const grant = hasDevelopmentGrant(user);
  const granted = grant ? await grantAllHeroes(user, hero, now) : {};
  user.set({
    ...starter.user,
    stamina: game.maxFate(1),
    stamina_chargedAt: now,
    last_login_time: now,
    azitPointer: azit,
    currentCharacterPointer: hero,
    char20001: hero,
    ...granted,
    ...(grant ? starter.grantedUser : {}),
  });
  await user.save(null, M);
  await Parse.Object.saveAll(starter.mails(now).map((mail) => newOwned('Mail', user, mail)), M);
}

// Fate charges one point per 300 s up to the hideout's maximum.
function chargeStamina(user, azitLevel, now) {
  const max = game.maxFate(azitLevel);
  const stamina = user.get('stamina');
  const chargedAt = user.get('stamina_chargedAt');
  if (stamina >= max) {
    user.set('stamina_chargedAt', now);
    return;
  }
  const points = Math.floor((now - chargedAt) / game.CHARGE_SECONDS);
  if (points <= 0) return;
  if (stamina + points >= max) {
    user.set({ stamina: max, stamina_chargedAt: now });
  } else {
    user.set({ stamina: stamina + points, stamina_chargedAt: chargedAt + points * game.CHARGE_SECONDS });
  }
}

// Everything of one player, fresh from the database.
async function loadPlayer(sessionUser, now) {
  let user = await new Parse.Query(Parse.User).get(sessionUser.id, M);
  if (!user.get('azitPointer')) {
    await createAccount(user, now);
    user = await new Parse.Query(Parse.User).get(sessionUser.id, M);
  }
  const [azit, heroes, equipments] = await Promise.all([
    user.get('azitPointer').fetch(M), query('Character', user), query('Equipment', user),
  ]);
  const chars = new Map(heroes.map((hero) => [hero.get('code'), hero]));
  const char = heroes.find((hero) => hero.id === user.get('currentCharacterPointer').id);
  chargeStamina(user, azit.get('level'), now);
  return { user, azit, char, chars, equipments };
}

async function save(...objects) {
  await Parse.Object.saveAll(objects.flat(), M);
}

module.exports = { M, loadPlayer, save, newOwned, newHero, newEquipment, query, chargeStamina, opensEveryWeekday };
