// Entering and clearing stages, and the stage run counts.
'use strict';

const tables = require('./tables');
const game = require('./gamedata');
const stageScripts = require('./stagescripts');
const { define, fail, input } = require('./call');
const { loadPlayer, save, newOwned, newHero, opensEveryWeekday } = require('./state');
const { grant, pay, bagFree } = require('./rewards');
const { row } = require('./replies');

const RESET_PRICE_AFTER_SIX = 1000;
const UNLIMITED = -99;
const ALWAYS_OPEN = -1;
const ANY_HERO = 20000;
const HAND_BONUS = 0.2;
const MAX_ITEM_EXP_BONUS = 1;
const AZIT_EXP_PER_FATE = 10;
const TUTORIAL = 3;

// The tutorial's clear goes back to the title and reports nothing, so a clear
// of it is never paid (it costs no fate and has unlimited entries).
function clearReportsNothing(stage) {
  return stage.type === TUTORIAL;
}

// The hero's stage records; run counts and paid resets start afresh every server day.
function stageRecords(hero, now) {
  const today = game.serverDay(now);
  const records = (hero.get('stages') || []).map((record) => ({ ...record }));
  if (hero.get('stages_day') === today) return records;
  const fresh = records.map((record) => ({ ...record, run_count: 0, reset: 0 }));
  hero.set({ stages: fresh, stages_day: today });
  return fresh;
}

function recordOf(records, stageId) {
  let record = records.find((r) => r.stageId === stageId);
  if (!record) {
    record = { stageId, clear_rank: 0, reset: 0, run_count: 0 };
    records.push(record);
  }
  return record;
}

function weekDay(now) {
  return new Date(now * 1000).getUTCDay() + 1;
}

function checkCanEnter(player, stage, records, now) {
  if (stage.char !== ANY_HERO && stage.char !== player.char.get('code')) fail('this stage is for another hero');
  if (stage.unlockStageID !== ALWAYS_OPEN) {
    const before = records.find((r) => r.stageId === stage.unlockStageID);
    if (!before || !(before.clear_rank > 0)) fail('this stage is still locked');
  }
  if (stage.week > 0 && stage.week !== weekDay(now) && !opensEveryWeekday(player.user)) {
    fail('It is not possible entry time.');
  }
  const runs = (records.find((r) => r.stageId === stage.stageID) || {}).run_count || 0;
  if (stage.canPlayCount !== UNLIMITED && stage.canPlayCount - runs <= 0) fail('no entries left for this stage today');
  if (player.user.get('stamina') < stage.useFate) fail('not enough fate');
}

define('startGame', async ({ params, user, now }) => {
  const stageId = input.intOrText(params, 'stageId');
  const stage = game.stageRow(stageId);
  const script = stageScripts.script(stageId);
  if (!stage || !script) fail(`no stage ${stageId}`);
  const player = await loadPlayer(user, now);
  const records = stageRecords(player.char, now);
  checkCanEnter(player, stage, records, now);
  pay(player.user, 'stamina', stage.useFate);
  recordOf(records, stageId).run_count += 1;
  player.char.set('stages', records);
  player.user.set('playing', { stageId, startedAt: now, hero: player.char.get('code') });
  await save(player.user, player.char);
  return { stamina: player.user.get('stamina'), itemList: script.itemList, stageInfo: script.stageInfo };
});

function clearGrade(gradeCount) {
  const rows = tables.rows('stagecleargradeinfo');
  const best = rows.filter((r) => gradeCount <= r.maxGradeCount).sort((a, b) => b.grade - a.grade)[0];
  return best || { grade: 1, gradeBonus: 0 };
}

function addHeroExp(hero, exp) {
  let level = hero.get('level');
  let total = hero.get('exp') + exp;
  let gained = 0;
  for (;;) {
    const levelRow = tables.findRow(`charlevelinfo_${hero.get('code')}`, 'level', level);
    if (level >= game.MAX_HERO_LEVEL || !levelRow || total < levelRow.needExp) break;
    total -= levelRow.needExp;
    level += 1;
    gained += 1;
  }
  if (level >= game.MAX_HERO_LEVEL) total = 0;
  hero.set({ level, exp: total });
  hero.increment('acc_level', gained);
  hero.increment('skill_point', gained);
}

function addAzitExp(azit, exp) {
  let level = azit.get('level');
  let total = azit.get('exp') + exp;
  for (;;) {
    const levelRow = tables.findRow('azitlevelinfo', 'level', level);
    if (level >= game.MAX_AZIT_LEVEL || !levelRow || total < levelRow.maxExp) break;
    total -= levelRow.maxExp;
    level += 1;
  }
  azit.set({ level, exp: total });
}

// Boss drops the client reports: only items of the stage's own list, each once.
function acceptedDrops(gotItems, itemList) {
  if (!Array.isArray(gotItems)) fail('gotItems must be a list');
  const left = itemList.map((entry) => ({ ...entry }));
  const accepted = [];
  for (const item of gotItems) {
    const index = left.findIndex((entry) => item && String(entry.itemNo) === String(item.itemNo));
    if (index < 0) continue;
    accepted.push(left[index]);
    left.splice(index, 1);
  }
  return accepted;
}

function openDiaries(azit, stageId) {
  const opened = (azit.get('diary_info') || []).map((r) => r.id);
  const ids = tables.rows('diarylist')
    .filter((d) => d.openStageID === stageId && !opened.includes(d.diaryId))
    .map((d) => d.diaryId);
  if (ids.length) azit.set('diary_info', [...(azit.get('diary_info') || []), ...ids.map((id) => ({ id }))]);
  return ids;
}

define('endGame', async ({ params, user, now }) => {
  const stageId = input.intOrText(params, 'stageId');
  const earnedGoldAsked = input.int(params, 'earnedGold', 0);
  const earnedExpAsked = input.int(params, 'earnedExp', 0);
  const gradeCount = input.int(params, 'gradeCount', 0);
  const handBonus = input.bool(params, 'handBonus');
  const itemExpBonusAsked = params.itemExpBonus === undefined ? 0 : params.itemExpBonus;
  if (typeof itemExpBonusAsked !== 'number' || !(itemExpBonusAsked >= 0)) fail('itemExpBonus must be a number');

  const stage = game.stageRow(stageId);
  if (stage && clearReportsNothing(stage)) fail('this stage reports nothing at its clear');

  const player = await loadPlayer(user, now);
  const playing = player.user.get('playing');
  if (!playing || playing.stageId !== stageId) fail('this stage was not started');
  // The hero that entered is the hero that is paid; a switch during the stage voids the clear.
  if (playing.hero !== player.char.get('code')) fail('this stage was started with another hero');
  const script = stageScripts.script(stageId);

  // The enemies of the script bound what a clear can earn.
  const most = stageScripts.totals(stageId);
  const earnedGoldInBattle = Math.min(earnedGoldAsked, most.gold);
  const earnedExpInBattle = Math.min(earnedExpAsked, most.exp);
  const itemExpBonus = Math.min(itemExpBonusAsked, MAX_ITEM_EXP_BONUS);
  const { grade, gradeBonus } = clearGrade(gradeCount);
  const earnedGold = earnedGoldInBattle + stage.gold;
  const earnedExp = Math.floor((earnedExpInBattle + stage.characterExp) * (1 + gradeBonus + (handBonus ? HAND_BONUS : 0) + itemExpBonus));
  const earnedAzitExp = stage.useFate * AZIT_EXP_PER_FATE;

  const hero = player.char;
  const before = { charLvBefore: hero.get('level'), charExpBefore: hero.get('exp'), azitLvBefore: player.azit.get('level'), azitExpBefore: player.azit.get('exp') };
  player.user.increment('gold', earnedGold);
  addHeroExp(hero, earnedExp);
  addAzitExp(player.azit, earnedAzitExp);

  const granted = []; // a new Equipment row, or {itemNo, quality} for any other item
  const overflow = []; // drops that did not fit in the bag go to the mailbox
  for (const drop of acceptedDrops(params.gotItems, script.itemList)) {
    const itemNo = Number(drop.itemNo);
    const definition = game.equipmentDefinition(itemNo);
    const dropGrade = definition ? Math.min(game.MAX_GRADE, definition.bornGrade + (drop.gradeAdd || 0)) : undefined;
    if (definition && bagFree(player) < 1) {
      overflow.push(newOwned('Mail', player.user, { sender: 'tavi', message: 'Your bag was full: a drop of your last stage.', itemNo, itemCount: 1, grade: dropGrade }));
      granted.push({ itemNo, grade: dropGrade, quality: 1, mailed: true });
      continue;
    }
    const made = grant(player, itemNo, 1, { grade: dropGrade });
    granted.push(...(made.length ? made : [{ itemNo, quality: 0 }]));
  }

  const records = stageRecords(hero, now);
  const record = recordOf(records, stageId);
  record.clear_rank = Math.max(record.clear_rank, grade);
  hero.set('stages', records);
  player.user.unset('playing');
  const openDiaryIds = openDiaries(player.azit, stageId);

  // A clear of its stage releases a sealed hero.
  const released = tables.rows('charbaseinfo').find((c) => c.openStageID === stageId && !player.chars.has(c.id));
  const newHeroes = released ? [newHero(player.user, released.id, now)] : [];

  await save(granted.filter((g) => g instanceof Parse.Object), overflow, newHeroes);
  if (released) player.user.set(`char${released.id}`, newHeroes[0]);
  await save(player.user, hero, player.azit);

  const result = {
    stageId, grade, gradeBonus, handBonus, itemExpBonus, earnedGold, earnedExp,
    gotItems: granted.map((g) => (g instanceof Parse.Object ? { itemNo: g.get('equipNo'), ...row(g) } : g)),
    earnedAzitExp, usedStamina: stage.useFate,
    charLv: hero.get('level'), charExp: hero.get('exp'), ...before,
    azitLv: player.azit.get('level'), azitExp: player.azit.get('exp'),
    openDiaryIds,
  };
  if (released) result.openCharacter = released.id;
  return result;
});

function resetPrice(resets) {
  if (resets >= 6) return RESET_PRICE_AFTER_SIX;
  const priceRow = tables.findRow('stageresetinfo', 'reset', resets);
  return priceRow ? priceRow.useDia : RESET_PRICE_AFTER_SIX;
}

define('resetStageRunCount', async ({ params, user, now }) => {
  const stageId = input.intOrText(params, 'stageId');
  if (!game.stageRow(stageId)) fail(`no stage ${stageId}`);
  const player = await loadPlayer(user, now);
  const records = stageRecords(player.char, now);
  const record = records.find((r) => r.stageId === stageId);
  if (!record || record.run_count === 0) fail('this stage has all its entries');
  pay(player.user, 'cash', resetPrice(record.reset));
  record.run_count = 0;
  record.reset += 1;
  player.char.set('stages', records);
  await save(player.user, player.char);
  return { cash: player.user.get('cash'), stages: records };
});

define('checkResetStages', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  const records = stageRecords(player.char, now);
  await save(player.char);
  return { stages: records };
});
