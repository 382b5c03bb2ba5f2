// Raising and resetting the current hero's skills.
'use strict';

const tables = require('./tables');
const { define, fail, input } = require('./call');
const { loadPlayer, save } = require('./state');
const { pay } = require('./rewards');

const RESET_PRICE_DIAMONDS = 100;
const MAX_SKILL_LEVEL = 99;

// Row n of the cost table is the price of reaching level n.
function costOfReaching(level) {
  return tables.rows('skilllevelinfo')[level - 1];
}

function skillReply(player) {
  return {
    gold: player.user.get('gold'),
    cash: player.user.get('cash'),
    skill_point: player.char.get('skill_point'),
    skills: player.char.get('skills'),
  };
}

define('skillLvUp', async ({ params, user, now }) => {
  const skill = input.text(params, 'skill', 64);
  const player = await loadPlayer(user, now);
  const skills = { ...player.char.get('skills') };
  if (!Object.prototype.hasOwnProperty.call(skills, skill)) fail(`no skill ${skill}`);
  const cost = skills[skill] < MAX_SKILL_LEVEL && costOfReaching(skills[skill] + 1);
  if (!cost) fail('this skill is at its highest level');
  if (player.char.get('skill_point') < cost.needSp) fail('not enough skill points');
  pay(player.user, 'gold', cost.needGold);
  player.char.increment('skill_point', -cost.needSp);
  skills[skill] += 1;
  player.char.set('skills', skills);
  await save(player.user, player.char);
  return skillReply(player);
});

// Every skill back to level 1; the points spent on them come back.
define('skillReset', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  const skills = { ...player.char.get('skills') };
  let points = 0;
  for (const [key, level] of Object.entries(skills)) {
    for (let l = 2; l <= level; l++) points += costOfReaching(l).needSp;
    skills[key] = 1;
  }
  if (points === 0) fail('No skill to Reset.');
  pay(player.user, 'cash', RESET_PRICE_DIAMONDS);
  player.char.increment('skill_point', points);
  player.char.set('skills', skills);
  await save(player.user, player.char);
  return skillReply(player);
});
