// Skills, purchases with diamonds and receipts, the ad gift and the diaries.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

test('gold alchemy follows the per-use table and counts the day', async () => {
  const player = await newPlayer({ rich: true });
  const rows = await player.table('buygoldinfo');
  const reply = await player.call('goldPurchase', { count: 10 });
  assert.equal(reply.buygold_count, 10);
  assert.equal(reply.results.length, 10);
  assert.equal(reply.results[0].goldAmount, 10200);
  assert.equal(reply.results[9].multiple, 2);
  assert.equal(reply.cash, player.state.user.cash - rows.slice(0, 10).reduce((s, r) => s + r.dia, 0));
  assert.equal(reply.gold, player.state.user.gold + reply.earnedGold);
  assert.equal((await player.call('checkBuyGoldCount')).count, 10);
  await assert.rejects(player.call('goldPurchase', { count: 11 }), (err) => err.code === 107);
});

test('fate is bought with diamonds; too few diamonds are refused', async () => {
  const player = await newPlayer();
  const reply = await player.call('staminaPurchase', { productId: 1 });
  assert.equal(reply.stamina, player.state.user.stamina + 10);
  assert.equal(reply.cash, player.state.user.cash - 20);
  await assert.rejects(player.call('staminaPurchase', { productId: 3 }), /not enough diamonds/);
});

test('a store receipt is taken once', async () => {
  const player = await newPlayer();
  const receipt = `receipt-${Date.now()}-${Math.random()}`;
  const reply = await player.call('cashPurchase', { productId: 2, receipt });
  assert.equal(reply.cash, player.state.user.cash + 66);
  await assert.rejects(player.call('brewPurchase', { receipt }), /already used/);
  const brew = await player.call('brewPurchase', { receipt: `${receipt}-brew` });
  assert.equal(brew.items.brew, 1);
});

test('the simulator buys without a store, as often as it likes', async () => {
  const player = await newPlayer();
  await player.call('cashPurchase', { productId: 2, receipt: 'simulator' });
  const again = await player.call('cashPurchase', { productId: 2, receipt: 'simulator' });
  assert.equal(again.cash, player.state.user.cash + 2 * (60 + 6));
  assert.equal((await player.call('brewPurchase')).items.brew, 1);
  assert.equal((await player.call('brewPurchase')).items.brew, 2);
  assert.deepEqual(await player.call('lvPkgPurchase'), { package_lv: 1 });
});

test('a level package is bought, then its rewards are taken in order', async () => {
  const player = await newPlayer();
  assert.deepEqual(await player.call('lvPkgPurchase', { receipt: `pkg-${Date.now()}-${Math.random()}` }), { package_lv: 1 });
  await assert.rejects(player.call('lvPkgReceive', { productId: 2 }), /in order/);
  const reward = await player.call('lvPkgReceive', { productId: 1 });
  assert.equal(reward.package_lv, 2);
  assert.equal(reward.cash, player.state.user.cash + 100);
  await assert.rejects(player.call('lvPkgReceive', { productId: 2 }), /not reached the level/);
});

test('skills rise with points and gold, and a reset gives the points back', async () => {
  const player = await newPlayer({ rich: true });
  await assert.rejects(player.call('skillLvUp', { skill: 'active_skill1_lv' }), /not enough skill points/);
  await assert.rejects(player.call('skillLvUp', { skill: 'no_such_skill' }), /no skill/);
  await assert.rejects(player.call('skillReset'), /No skill to Reset/);

  await player.call('startGame', { stageId: 1001 });
  const clear = await player.call('endGame', { stageId: 1001, earnedGold: 0, earnedExp: 65, gotItems: [], handBonus: true, gradeCount: 0, itemExpBonus: 0 });
  assert.ok(clear.charLv > clear.charLvBefore, 'the clear raised the hero a level');
  const before = (await player.call('getUser_client')).user;
  const up = await player.call('skillLvUp', { skill: 'active_skill1_lv' });
  const cost = (await player.table('skilllevelinfo'))[1];
  assert.equal(up.skills.active_skill1_lv, 2);
  assert.equal(up.gold, before.gold - cost.needGold);
  assert.equal(up.skill_point, before.currentCharacterPointer.skill_point - cost.needSp);
  const reset = await player.call('skillReset');
  assert.equal(reset.skills.active_skill1_lv, 1);
  assert.equal(reset.skill_point, before.currentCharacterPointer.skill_point);
  assert.equal(reset.cash, before.cash - 100);
});

test('the ad gift pays its row and then waits for the cool-down', async () => {
  const player = await newPlayer();
  const reply = await player.call('getFreeGift', { giftNum: 1 });
  assert.equal(reply.gold, player.state.user.gold + 500);
  assert.equal(reply.fate, player.state.user.stamina);
  await assert.rejects(player.call('getFreeGift', { giftNum: 2 }), /not ready/);
});

test('a sealed diary opens for its price once, and only a chapter the player has', async () => {
  const player = await newPlayer();
  assert.deepEqual(player.state.user.azitPointer.diary_info, [{ id: 1 }, { id: 2 }]);
  const reply = await player.call('unlockDiaryWithCash', { diaryId: 2 });
  assert.deepEqual(reply.diary_info, [{ id: 1 }, { id: 2, diaOpened: true }]);
  assert.equal(reply.cash, player.state.user.cash - 30);
  await assert.rejects(player.call('unlockDiaryWithCash', { diaryId: 2 }), /already open/);
  await assert.rejects(player.call('unlockDiaryWithCash', { diaryId: 7 }), /not open yet/);
});

test('a clear opens the chapters of its stage, sealed ones too', async () => {
  const player = await newPlayer();
  await player.call('startGame', { stageId: 1001 });
  const clear = await player.call('endGame', { stageId: 1001, earnedGold: 0, earnedExp: 0, gotItems: [], handBonus: true, gradeCount: 0, itemExpBonus: 0 });
  assert.deepEqual(clear.openDiaryIds, [3]);
  const user = (await player.call('getUser_client')).user;
  assert.deepEqual(user.azitPointer.diary_info, [{ id: 1 }, { id: 2 }, { id: 3 }]);
});

test('a cut-scene seen for the first time opens its memory', async () => {
  const player = await newPlayer();
  await player.call('refreshIfShowedEvent', { ifShowedEvent: { 1: true, 99: true } });
  await player.call('refreshIfShowedEvent', { ifShowedEvent: { 1: true, 2: false } });
  const user = (await player.call('getUser_client')).user;
  assert.deepEqual(user.azitPointer.eventscene_info, [{ id: 1, opened: true }]);
});

test('an equipment box costs its price and gives its count of items', async () => {
  const player = await newPlayer({ rich: true });
  const reply = await player.call('randomBox_high', { productId: 1 });
  assert.equal(reply.items.length, 1);
  assert.equal(reply.user.user.cash, player.state.user.cash - 100);
  const item = reply.user.equipment.find((e) => e.objectId === reply.items[0]);
  assert.ok(item && item.grade >= 1);
});
