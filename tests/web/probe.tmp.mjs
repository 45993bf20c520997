import { launch, openQuiz } from './quizpage.mjs';
const browser = await launch();
const { page } = await openQuiz(browser, process.argv[2]);
await page.click('#Option1_3');
console.log(await page.evaluate(() => {
  const c = document.getElementById('client').getBoundingClientRect();
  const o = document.getElementById('Option1_3');
  const r = (e) => { const b = e.getBoundingClientRect(); return [b.left - c.left, b.top - c.top, b.width, b.height]; };
  return JSON.stringify({c: [c.left, c.top, c.width, c.height], opt: r(o), span: r(o.querySelector('span')), input: r(o.querySelector('input')), active: document.activeElement.outerHTML.slice(0,80), oc: getComputedStyle(o.querySelector('span')).outline});
}));
await page.screenshot({ path: '/tmp/h-web2-probe.png', clip: await page.evaluate(() => { const b = document.getElementById('Option1_3').getBoundingClientRect(); return {x: b.left-4, y: b.top-4, width: b.width+8, height: b.height+8}; }) });
await browser.close();
