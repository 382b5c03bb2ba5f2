// Heroes, cut-scene marks, rebirth, attendance and stage entry rules.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

test('a hero is opened with diamonds and can then be chosen', async () => {
  const player = await newPlayer({ rich: true });
  await assert.rejects(player.call('setCurrentCharacter', { character: 20002 }), /not open/);
  const opened = await player.call('openCharacter', { openCode: 20002 });
  assert.equal(opened.user.char20002.code, 20002);
  assert.equal(opened.user.cash, player.state.user.cash - 300);
  const chosen = await player.call('setCurrentCharacter', { character: 20002 });
  assert.equal(chosen.user.currentCharacterPointer.code, 20002);
  await assert.rejects(player.call('openCharacter', { openCode: 20002 }), /already open/);
});

test('cut-scene marks are stored whole', async () => {
  const player = await newPlayer();
  await player.call('refreshIfShowedEvent', { ifShowedEvent: { 1: true, 5: true } });
  assert.deepEqual((await player.call('getUser_client')).user.ifShowedEvent, { 1: true, 5: true });
  await assert.rejects(player.call('refreshIfShowedEvent', { ifShowedEvent: { x: 'yes' } }), /cut-scene ids/);
});

test('rebirth waits for its period and the quick one needs an elixir', async () => {
  const player = await newPlayer();
  await assert.rejects(player.call('rebirth'), /14 days/);
  await assert.rejects(player.call('rebirth', { ifFast: true }), /3 days/);
});

test('attendance counts once a day', async () => {
  const player = await newPlayer();
  assert.deepEqual(player.state.rollBook, { rolledToday: true, rolledCount: 1 });
  const again = await player.call('afterLogin');
  assert.deepEqual(again.rollBook, { rolledToday: false, rolledCount: 1 });
});

test('stage entry checks the unlock, the entries left and the fate', async () => {
  const player = await newPlayer({ rich: true });
  await assert.rejects(player.call('startGame', { stageId: 1002 }), /locked/);
  await assert.rejects(player.call('startGame', { stageId: 424242 }), /no stage/);
  const otherDay = 8100 + ((new Date().getUTCDay() + 1) % 7) + 1;
  await assert.rejects(player.call('startGame', { stageId: otherDay }), /not possible entry time/);
  const started = await player.call('startGame', { stageId: '1001' });
  assert.equal(started.stamina, player.state.user.stamina - 1);
  const records = (await player.call('checkResetStages')).stages;
  assert.deepEqual(records.map((r) => [r.stageId, r.run_count]), [[1001, 1]]);
  await assert.rejects(player.call('resetStageRunCount', { stageId: 1003 }), /all its entries/);
});

test('a stage with limited entries refuses the fourth until a paid reset', async () => {
  const player = await newPlayer();
  const clear = { earnedGold: 0, earnedExp: 0, gotItems: [], handBonus: false, gradeCount: 3, itemExpBonus: 0 };
  const opened = [];
  for (const stageId of [1001, 1002]) {
    await player.call('startGame', { stageId });
    opened.push((await player.call('endGame', { stageId, ...clear })).openCharacter);
  }
  assert.deepEqual(opened, [undefined, 20003]);
  for (let entry = 0; entry < 3; entry++) await player.call('startGame', { stageId: 1003 });
  assert.equal((await player.call('getUser_client')).user.char20003.code, 20003, 'clearing 1002 released the Berserker');
  await assert.rejects(player.call('startGame', { stageId: 1003 }), /no entries left/);
  const cash = (await player.call('getUser_client')).user.cash;
  const reset = await player.call('resetStageRunCount', { stageId: 1003 });
  assert.equal(reset.cash, cash - 10);
  assert.deepEqual(reset.stages.find((r) => r.stageId === 1003), { stageId: 1003, clear_rank: 0, reset: 1, run_count: 0 });
  await player.call('startGame', { stageId: 1003 });
});
