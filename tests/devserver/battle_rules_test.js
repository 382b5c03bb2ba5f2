// What a clear may pay: the tutorial's clear pays nothing, only the hero that
// entered is paid, and a clear is paid once per entry.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Client, newPlayer } = require('./devserver_client');

const CLEAR = { earnedGold: 0, earnedExp: 0, gotItems: [], handBonus: false, gradeCount: 0, itemExpBonus: 0 };

async function state(player) {
  const { user } = await player.call('getUser_client');
  return { gold: user.gold, stamina: user.stamina, hero: user.currentCharacterPointer };
}

test('the tutorial stage is entered for free but its clear is refused and pays nothing', async () => {
  const player = await newPlayer();
  const before = await state(player);
  for (let round = 0; round < 5; round++) {
    await player.call('startGame', { stageId: 70001 });
    await assert.rejects(player.call('endGame', { stageId: 70001, ...CLEAR, earnedGold: 500, earnedExp: 500 }),
      /reports nothing at its clear/);
  }
  const after = await state(player);
  assert.equal(after.gold, before.gold);
  assert.equal(after.stamina, before.stamina);
  assert.equal(after.hero.level, before.hero.level);
  assert.equal(after.hero.exp, before.hero.exp);
  assert.deepEqual(after.hero.stages.filter((r) => r.clear_rank > 0), []);
});

// A device-key account owns all four heroes (the development grant).
async function allHeroesPlayer() {
  const client = new Client();
  const key = [...Array(32)].map(() => Math.floor(Math.random() * 16).toString(16)).join('');
  const signUp = await client.request('POST', 'users', { username: key, password: key });
  assert.equal(signUp.body.error, undefined);
  const login = await client.request('GET', `login?username=${key}&password=${key}`);
  client.sessionToken = login.body.sessionToken;
  client.userId = login.body.objectId;
  await client.call('afterLogin');
  return client;
}

test('a switch of hero during a stage voids its clear: neither hero is paid', async () => {
  const player = await allHeroesPlayer();
  await player.call('setCurrentCharacter', { character: 20002 });
  await player.call('startGame', { stageId: 4003 }); // a stage of hero 20002
  await player.call('setCurrentCharacter', { character: 20001 });
  const before = (await player.call('getUser_client')).user;
  await assert.rejects(player.call('endGame', { stageId: 4003, ...CLEAR, earnedExp: 100 }), /started with another hero/);
  const after = (await player.call('getUser_client')).user;
  assert.equal(after.gold, before.gold);
  for (const code of [20001, 20002]) {
    assert.deepEqual([after[`char${code}`].level, after[`char${code}`].exp], [before[`char${code}`].level, before[`char${code}`].exp]);
    assert.equal(after[`char${code}`].stages.some((r) => r.stageId === 4003 && r.clear_rank > 0), false);
  }
  // Back on the hero that entered, the same clear is paid to that hero.
  await player.call('setCurrentCharacter', { character: 20002 });
  const clear = await player.call('endGame', { stageId: 4003, ...CLEAR });
  const paid = (await player.call('getUser_client')).user;
  assert.equal(paid.gold, before.gold + clear.earnedGold);
  assert.ok(paid.char20002.stages.some((r) => r.stageId === 4003 && r.clear_rank > 0));
  assert.equal(paid.char20001.stages.some((r) => r.stageId === 4003), false);
});

test('a stage of another hero, one never started and a replayed clear are refused', async () => {
  const player = await newPlayer();
  await assert.rejects(player.call('startGame', { stageId: 4003 }), /for another hero/);
  await assert.rejects(player.call('endGame', { stageId: 1001, ...CLEAR }), /was not started/);
  await player.call('startGame', { stageId: 1001 });
  await assert.rejects(player.call('endGame', { stageId: 1002, ...CLEAR }), /was not started/);
  const clear = await player.call('endGame', { stageId: 1001, ...CLEAR });
  await assert.rejects(player.call('endGame', { stageId: 1001, ...CLEAR }), /was not started/);
  const { user } = await player.call('getUser_client');
  assert.equal(user.gold, player.state.user.gold + clear.earnedGold);
});

test('what a clear claims is bounded by the stage: gold, experience, bonus and drops', async () => {
  const player = await newPlayer();
  const started = await player.call('startGame', { stageId: 1001 });
  const stage = (await player.table('stageinfo')).find((r) => r.stageID === 1001);
  const enemies = started.stageInfo.filter((r) => r.eventName === 'enemyShow');
  const most = { gold: enemies.reduce((s, r) => s + (Number(r.gold) || 0), 0), exp: enemies.reduce((s, r) => s + (Number(r.exp) || 0), 0) };
  const foreign = { itemNo: 31001, gradeAdd: 7 };
  const clear = await player.call('endGame', {
    stageId: 1001, earnedGold: 1e9, earnedExp: 1e9, gotItems: [...started.itemList, ...started.itemList, foreign],
    handBonus: false, gradeCount: 0, itemExpBonus: 1000,
  });
  assert.equal(clear.earnedGold, most.gold + stage.gold);
  assert.equal(clear.itemExpBonus, 1);
  assert.equal(clear.earnedExp, Math.floor((most.exp + stage.characterExp) * (1 + clear.gradeBonus + 1)));
  assert.equal(clear.gotItems.length, started.itemList.length, 'each listed drop once, nothing else');
  const { user } = await player.call('getUser_client');
  assert.equal(user.gold, player.state.user.gold + clear.earnedGold);
});
